#include "authoring/ui/menu/MenuImagePage.h"

#include "app/settings/ARRegistry.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "platform/ui/PromptService.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace {

constexpr const char* kImageFilter =
    "Image Files(*.jpg;*.bmp)|*.jpg;*.bmp|\t\tjpeg (*.jpg)|*.jpg|Bitmap(*.bmp)|*.bmp||";


} // namespace

QStringList PickMenuFiles(QWidget* parent, const QString& valueName, const QString& filter)
{
    const QString stored = ReadGeneralString(valueName);
    qfu::FileDialogRequest request;
    request.folder = stored;
    request.filters = qfu::ParseFileFilters(filter);
    request.multiSelect = true;
    const qfu::FileDialogAnswer answer = qfu::Prompts().OpenFile(parent, request);
    if (!answer.accepted || answer.files.isEmpty())
        return {};
    const QString folder = QFileInfo(answer.files.first()).absolutePath();
    if (folder.compare(stored, Qt::CaseInsensitive) != 0)
        WriteGeneralString(valueName, folder);
    return answer.files;
}

CMenuImagePage::CMenuImagePage(IViewSite& site, QWidget* parent) : CMenuOptionPage(IDD_MENU_IMAGES, site, parent)
{
    setObjectName(QStringLiteral("CMenuImagePage"));
    resize(460, 188);
    m_label = qfu::createControl<QLabel>(this, IDC_MENU_IMAGES_LABEL, QRect(10, 6, 440, 20));
    m_label->setText(QStringLiteral("Change the background image of the menu"));
    m_list = qfu::createControl<QListWidget>(this, IDC_MENU_IMAGE_LIST, QRect(10, 28, 330, 128));
    m_add = qfu::createControl<QPushButton>(this, IDC_MENU_ADD, QRect(350, 30, 100, 28));
    m_add->setText(QStringLiteral("&Add"));
    m_delete = qfu::createControl<QPushButton>(this, IDC_MENU_DELETE, QRect(350, 64, 100, 28));
    m_delete->setText(QStringLiteral("&Delete"));
    m_gray = qfu::createControl<QCheckBox>(this, IDC_MENU_GRAY_IMAGES, QRect(10, 160, 440, 24));
    m_gray->setText(QStringLiteral("Show gray scaled images"));

    connect(m_add, &QPushButton::clicked, this, [this] { OnAdd(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { OnDelete(); });
    connect(m_gray, &QCheckBox::clicked, this, [this] { onGrayClicked(); });
    connect(m_list, &QListWidget::currentRowChanged, this, [this] { onSelectionChanged(); });
    MapMessage(WM_PROJECT_CHANGED, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
        Reload();
        return 1;
    });
    // The main window's "Add Menu Background Images" presses "&Add".
    MapMessage(WM_COMMAND, [this](WPARAM w, LPARAM, const QVariant&) -> LRESULT {
        if (int(w) == IDC_MENU_ADD)
            OnAdd();
        return 0;
    });
}

BOOL CMenuImagePage::OnInitDialog()
{
    CMenuOptionPage::OnInitDialog();
    Reload();
    return TRUE;
}

void CMenuImagePage::Reload()
{
    m_loading = true;
    m_list->clear();
    for (const QString& path : Project()->GetDiscMenuBackgroundImages())
        m_list->addItem(path);
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    m_delete->setEnabled(m_list->count() > 0);
    m_gray->setChecked(Project()->GetOptionsData()->bGrayMenuImages != 0);
    m_loading = false;
}

void CMenuImagePage::OnAdd()
{
    const QStringList files = PickMenuFiles(this, QStringLiteral("LastPhotoPath"), QString::fromLatin1(kImageFilter));
    if (files.isEmpty())
        return;
    m_loading = true;
    for (const QString& f : files) {
        Project()->GetDiscMenuBackgroundImages() << f;
        m_list->addItem(f);
        MarkMenuChanged();
    }
    m_list->setCurrentRow(m_list->count() - 1);
    m_loading = false;
    m_delete->setEnabled(true);
    theDVDMenu.SetGroupImageKeyIndex(m_list->count() - 1);
    PostMenuOptionsChanged();
}

void CMenuImagePage::OnDelete()
{
    const int sel = m_list->currentRow();
    CStringArray& images = Project()->GetDiscMenuBackgroundImages();
    if (sel < 0 || sel >= images.size())
        return;
    m_loading = true;
    delete m_list->takeItem(sel);
    images.removeAt(sel);
    MarkMenuChanged();
    PostMenuOptionsChanged();
    if (m_list->count() > 0) {
        m_list->setCurrentRow(qMin(sel, m_list->count() - 1));
        m_delete->setEnabled(true);
    } else {
        m_delete->setEnabled(false);
    }
    m_loading = false;
}

void CMenuImagePage::onGrayClicked()
{
    _PROJECT_OPTIONS_DATA* o = Project()->GetOptionsData();
    const int old = o->bGrayMenuImages;
    o->bGrayMenuImages = m_gray->isChecked() ? 1 : 0;
    if (o->bGrayMenuImages != old) {
        PostMenuOptionsChanged();
        MarkMenuChanged();
    }
}

void CMenuImagePage::onSelectionChanged()
{
    if (m_loading || m_list->currentRow() < 0)
        return;
    theDVDMenu.SetGroupImageKeyIndex(m_list->currentRow());
    PostMenuOptionsChanged();
}
