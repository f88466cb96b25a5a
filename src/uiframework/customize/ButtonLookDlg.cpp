#include "uiframework/customize/ButtonLookDlg.h"

#include "uiframework/bars/ToolBar.h"
#include "uiframework/bars/ToolbarButton.h"
#include "uiframework/customize/ButtonImageEditor.h"
#include "uiframework/customize/ButtonImageTools.h"
#include "uiframework/customize/CustomizeSheet.h"
#include "uiframework/customize/ToolbarButtonsList.h"
#include "uiframework/foundation/CommandManager.h"
#include "uiframework/foundation/FrameworkStrings.h"
#include "uiframework/foundation/GlobalState.h"
#include "uiframework/foundation/ImageStrip.h"
#include "uiframework/foundation/UserTools.h"
#include "uiframework/frames/FrameWnd.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <algorithm>

CUIFImageStrip*& CUIFButtonLookDlg::UserImages()
{
    return CUIFToolBar::UserImages();
}

CUIFButtonLookDlg::CUIFButtonLookDlg(CUIFToolbarButton* button, CUIFImageStrip* userImages, QWidget* parent,
                                     int firstUserImage, BOOL menuMode)
    : CUIFDialog(parent), m_button(button), m_userImages(userImages), m_firstUserImage(firstUserImage),
      m_menuMode(menuMode)
{
    theGlobalState.EnsureInitialised();
    if (CUIFUserToolsManager* tools = GetUserToolsManager())
        m_userTool = tools->FindToolByCommand(button->nID);
    if (button->userImage)
        m_useUserImage = TRUE;
    else
        m_useUserImage = m_userTool ? FALSE : DefaultImageOfCommand() < 0;
    m_selectedImage = button->GetImage();
    m_showImage = button->showImage;
    if (menuMode)
        if (CUIFCommandManager* commands = GetCommandManager())
            if (commands->IsMenuItemWithoutImage(button->nID))
                m_showImage = FALSE;
    m_showText = menuMode || button->textBelow ? TRUE : button->showText;

    editImage = [this](QImage& image, int bpp) {
        // While the sheet is open its own image editing runs.
        if (CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current())
            return sheet->EditButtonImage(this, image, bpp);
        CUIFButtonImageEditor editor(&image, this, bpp);
        return editor.exec() == QDialog::Accepted ? TRUE : FALSE;
    };
    report = [this](const QString& text) { QMessageBox::warning(this, windowTitle(), text); };

    setWindowTitle(UIFString(UIFStringId::LookTitle));
    setModal(true);
    auto* top = new QVBoxLayout(this);
    auto* lookBox = new QHBoxLayout;
    imageOnly = new QRadioButton(UIFString(UIFStringId::CustomizeImageOnly), this);
    textOnly = new QRadioButton(UIFString(UIFStringId::CustomizeTextOnly), this);
    imageAndText = new QRadioButton(UIFString(UIFStringId::CustomizeImageAndText), this);
    auto* looks = new QButtonGroup(this);
    for (QRadioButton* r : {imageOnly, textOnly, imageAndText}) {
        looks->addButton(r);
        lookBox->addWidget(r);
    }
    top->addLayout(lookBox);

    auto* images = new QGridLayout;
    defaultImage = new QRadioButton(UIFString(UIFStringId::LookDefaultImage), this);
    userImage = new QRadioButton(UIFString(UIFStringId::LookUserImage), this);
    auto* sources = new QButtonGroup(this);
    sources->addButton(defaultImage);
    sources->addButton(userImage);
    images->addWidget(defaultImage, 0, 0);
    images->setRowMinimumHeight(0, 24);
    images->addWidget(userImage, 1, 0);
    list = new CUIFToolbarButtonsList(this);
    list->setMinimumSize(260, 90);
    images->addWidget(list, 2, 0, 1, 2);
    newButton = new QPushButton(UIFString(UIFStringId::LookNew), this);
    editButton = new QPushButton(UIFString(UIFStringId::LookEdit), this);
    auto* side = new QVBoxLayout;
    side->addWidget(newButton);
    side->addWidget(editButton);
    side->addStretch(1);
    images->addLayout(side, 2, 2);
    top->addLayout(images);

    auto* labelRow = new QHBoxLayout;
    auto* labelText = new QLabel(UIFString(UIFStringId::LookLabel), this);
    label = new QLineEdit(this);
    labelText->setBuddy(label);
    labelRow->addWidget(labelText);
    labelRow->addWidget(label, 1);
    top->addLayout(labelRow);
    description = new QLabel(this);
    description->setWordWrap(true);
    description->setText(CommandDescription());
    top->addWidget(description);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(UIFString(UIFStringId::DialogOk), this);
    auto* cancel = new QPushButton(UIFString(UIFStringId::DialogCancel), this);
    ok->setDefault(true);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    top->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &CUIFButtonLookDlg::accept);
    connect(cancel, &QPushButton::clicked, this, &CUIFButtonLookDlg::reject);

    // Start: the list, the radios, the label.
    if (m_userImages) {
        FillList();
    } else {
        list->setEnabled(false);
        userImage->setEnabled(false);
        if (m_selectedImage < 0) {
            imageOnly->setEnabled(false);
            imageAndText->setEnabled(false);
        }
    }
    (m_useUserImage && !button->locked ? userImage : defaultImage)->setChecked(true);
    if (m_showImage) {
        (m_showText ? imageAndText : imageOnly)->setChecked(true);
    } else {
        textOnly->setChecked(true);
        m_showText = TRUE;
    }
    const int tab = button->strText.indexOf('\t');
    label->setText(tab < 0 ? button->strText : button->strText.left(tab));
    m_accelText = tab < 0 ? QString() : button->strText.mid(tab + 1);
    if (m_menuMode) {
        imageOnly->setEnabled(false);
        if (m_selectedImage < 0) {
            textOnly->setEnabled(false);
            imageAndText->setEnabled(false);
        }
    }
    if (button->textBelow)
        imageOnly->setEnabled(false);

    connect(imageOnly, &QRadioButton::clicked, this, [this] { OnLook(TRUE, FALSE); });
    connect(imageAndText, &QRadioButton::clicked, this, [this] { OnLook(TRUE, TRUE); });
    connect(textOnly, &QRadioButton::clicked, this, [this] { OnLook(FALSE, TRUE); });
    connect(userImage, &QRadioButton::clicked, this, [this] {
        m_selectedImage = -1;
        m_useUserImage = TRUE;
        list->SelectButton(nullptr);
        UpdateControls();
    });
    connect(defaultImage, &QRadioButton::clicked, this, [this] {
        m_selectedImage = m_button->GetImage();
        m_useUserImage = FALSE;
        UpdateControls();
    });
    connect(list, &CUIFToolbarButtonsList::selectionChanged, this, [this] {
        m_selectedImage = list->GetSelButton() ? list->GetSelButton()->GetImage() : -1;
        UpdateControls();
    });
    connect(newButton, &QPushButton::clicked, this, [this] { OnNew(); });
    connect(editButton, &QPushButton::clicked, this, [this] { OnEdit(); });
    adjustSize();
    // The preview: the shared image size (at most 16 x 16) right of the
    // default-image radio.
    const QSize shared = CUIFToolBar::GetImages().GetImageSize();
    m_preview = QRect(QPoint(0, 0), QSize(std::min(16, shared.width()), std::min(16, shared.height())));
    UpdateControls();
}

CUIFButtonLookDlg::~CUIFButtonLookDlg()
{
    list->RemoveAll();
    qDeleteAll(m_imageButtons);
}

int CUIFButtonLookDlg::DefaultImageOfCommand() const
{
    return CUIFToolBar::DefaultImages().value(m_button->nID, -1);
}

BOOL CUIFButtonLookDlg::Writable() const
{
    return m_userImages && !m_userImages->IsShared();
}

void CUIFButtonLookDlg::FillList()
{
    list->SetImages(m_userImages);
    qDeleteAll(m_imageButtons);
    m_imageButtons.clear();
    for (int i = m_firstUserImage; i < m_userImages->GetCount(); ++i) {
        auto* b = new CUIFToolbarButton;
        b->imageIndex = i;
        m_imageButtons << b;
        list->AddButton(b);
    }
    const QSignalBlocker block(list);
    list->SelectButtonByImage(m_useUserImage ? m_selectedImage : -1);
}

void CUIFButtonLookDlg::OnLook(BOOL showImage, BOOL showText)
{
    m_showImage = showImage;
    m_showText = showText;
    UpdateControls();
}

void CUIFButtonLookDlg::UpdateControls()
{
    const BOOL locked = m_button->locked;
    const BOOL haveUser = m_userImages != nullptr;
    label->setEnabled(m_showText && !(m_menuMode && m_userTool));
    const BOOL listOn = m_showImage && haveUser && m_useUserImage && !m_menuMode && !locked;
    list->setEnabled(listOn);
    newButton->setEnabled(listOn && Writable());
    editButton->setEnabled(m_showImage && haveUser && m_selectedImage >= 0 && m_useUserImage && Writable() &&
                           !locked);
    userImage->setEnabled(m_showImage && haveUser && !m_menuMode && !locked);
    defaultImage->setEnabled(m_userTool ? TRUE
                                        : m_showImage && DefaultImageOfCommand() >= 0 && !m_menuMode && !locked);
    update();
}

void CUIFButtonLookDlg::OnNew()
{
    if (!Writable())
        return;
    QImage image(m_userImages->GetImageSize(), QImage::Format_ARGB32);
    if (image.isNull()) {
        report(UIFString(UIFStringId::LookNoNewImage));
        return;
    }
    CUIFButtonImageTools::Clear(image);
    if (!editImage(image, m_userImages->GetBitsPerPixel() > 0 ? m_userImages->GetBitsPerPixel() : 32))
        return;
    const int index = m_userImages->AddImage(image);
    if (index < 0) {
        report(UIFString(UIFStringId::LookNoNewImage));
        return;
    }
    FillList();
    list->SelectButtonByImage(index);
}

void CUIFButtonLookDlg::OnEdit()
{
    if (!Writable() || m_selectedImage < 0)
        return;
    const QSize size = m_userImages->GetImageSize();
    // The cell as it is stored, keyed on light grey.
    QImage image = m_userImages->GetImage().copy(QRect(QPoint(m_selectedImage * size.width(), 0), size));
    image = image.convertToFormat(QImage::Format_ARGB32);
    if (!editImage(image, m_userImages->GetBitsPerPixel() > 0 ? m_userImages->GetBitsPerPixel() : 32))
        return;
    m_userImages->UpdateImage(m_selectedImage, image);
    list->update();
}

void CUIFButtonLookDlg::accept()
{
    int image = m_useUserImage ? m_selectedImage : (m_userTool ? 0 : DefaultImageOfCommand());
    if (m_showImage && image < 0) {
        report(UIFString(UIFStringId::LookNoImage));
        list->setFocus();
        return;
    }
    const QString text = label->text();
    if (m_showText && text.isEmpty()) {
        report(UIFString(UIFStringId::LookNoText));
        label->setFocus();
        return;
    }
    if (!m_button->textBelow)
        m_button->showText = m_showText;
    if (m_menuMode) {
        if (CUIFCommandManager* commands = GetCommandManager())
            commands->EnableMenuItemImage(m_button->nID, m_showImage);
    } else {
        m_button->showImage = m_showImage;
    }
    m_button->userImage = m_useUserImage;
    m_button->CUIFToolbarButton::SetImage(image);
    m_button->strText = m_accelText.isEmpty() ? text : text + '\t' + m_accelText;
    CUIFDialog::accept();
}

QString CUIFButtonLookDlg::CommandDescription() const
{
    const CUIFFrameWnd* frame = nullptr;
    if (const CUIFToolbarCustomize* sheet = CUIFToolbarCustomize::Current())
        frame = sheet->Frame();
    // A torn-off bar's window belongs to its frame.
    for (const QWidget* w = parentWidget() ? parentWidget()->window() : nullptr; w && !frame;
         w = w->parentWidget() ? w->parentWidget()->window() : nullptr)
        frame = qobject_cast<const CUIFFrameWnd*>(w);
    if (!frame || !frame->commandPrompt)
        return QString();
    return frame->commandPrompt(m_button->nID).section(QLatin1Char('\n'), 0, 0);
}

QRect CUIFButtonLookDlg::PreviewRect() const
{
    return m_preview.translated(defaultImage->geometry().right() + 8, defaultImage->geometry().top());
}

void CUIFButtonLookDlg::DrawPreview(QPainter* dc, const QRect& at)
{
    if (m_userTool) {
        m_userTool->DrawToolIcon(dc, at);
        return;
    }
    if (m_button->locked) {
        // A locked button shows itself: its image, no text, no frame.
        const BOOL showText = m_button->showText, showImage = m_button->showImage;
        m_button->showText = FALSE;
        m_button->showImage = TRUE;
        m_button->OnDraw(dc, at, nullptr, TRUE, FALSE, FALSE, FALSE);
        m_button->showText = showText;
        m_button->showImage = showImage;
        return;
    }
    const int image = DefaultImageOfCommand();
    if (!m_showImage || image < 0)
        return;
    CUIFImageStrip& shared = CUIFToolBar::GetImages();
    StripDrawContext ctx;
    if (!shared.BeginDraw(ctx, at.width(), at.height()))
        return;
    shared.Draw(dc, at.left(), at.top(), image);
    shared.EndDraw(ctx);
}

void CUIFButtonLookDlg::paintEvent(QPaintEvent* e)
{
    CUIFDialog::paintEvent(e);
    if (m_preview.isEmpty())
        return;
    QPainter dc(this);
    DrawPreview(&dc, PreviewRect());
}
