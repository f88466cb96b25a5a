#include "album/transitions/RandomTransitionDlg.h"

#include "album/transitions/TransitionListBox.h"
#include "album/preview/TransitionPreview.h"
#include "app/lang/LangText.h"
#include "app/lang/Translator.h"
#include "app/settings/AppSettings.h"
#include "app/skin/SkinMinor.h"
#include "controls/BitmapStatic.h"
#include "datamodel/DVDImage.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/PromptService.h"
#include "render/transitions/TransitionCatalogue.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include <algorithm>

namespace {

QPushButton* button(QWidget* parent, int id, const char* english)
{
    auto* b = new QPushButton(QString::fromUtf8(english), parent);
    qfu::setControlId(b, id);
    b->setAutoDefault(false);
    return b;
}

} // namespace

CRandomTransitionDlg::CRandomTransitionDlg(BOOL editDefaults, QWidget* parent)
    : QDialog(parent)
    , m_editDefaults(editDefaults)
{
    setWindowTitle(QStringLiteral("Randomize Transition Effect"));
    m_hint = new CBitmapStatic(this);
    qfu::setControlId(m_hint, 1453);
    m_hint->setFixedHeight(60);
    m_subset = new CTransitionListBox(this);
    qfu::setControlId(m_subset, IDC_SUBSET);
    m_unselected = new CTransitionListBox(this);
    qfu::setControlId(m_unselected, IDC_UNSELECTED);
    m_preview = new CTransitionPreview(&m_black, FALSE, this);
    qfu::setControlId(m_preview, IDC_PREVIEW);
    m_preview->setFixedSize(192, 144);
    m_default = new QCheckBox(QStringLiteral("Default setting for next new album"), this);
    qfu::setControlId(m_default, IDC_DEFAULT);

    auto* subsetLabel = new QLabel(QStringLiteral("Subset of transition effect:"), this);
    qfu::setControlId(subsetLabel, 1450);
    auto* unselectedLabel = new QLabel(QStringLiteral("Unselected transition effect:"), this);
    qfu::setControlId(unselectedLabel, 1451);
    auto* note = new QLabel(QStringLiteral("**Transition will be displayed randomly from your selection."), this);
    qfu::setControlId(note, 1532);

    QPushButton* add = button(this, IDC_ADD, "<< Add");
    QPushButton* remove = button(this, IDC_REMOVE, "Remove >>");
    QPushButton* addAll = button(this, IDC_ADD_ALL, "Add All");
    QPushButton* removeAll = button(this, IDC_REMOVE_ALL, "Remove All");
    auto* middle = new QVBoxLayout;
    middle->addStretch(1);
    for (QPushButton* b : {add, remove, addAll, removeAll})
        middle->addWidget(b);
    middle->addWidget(m_preview);
    middle->addStretch(1);

    auto* buttons = new QDialogButtonBox(this);
    m_ok = buttons->addButton(QStringLiteral("Randomize"), QDialogButtonBox::AcceptRole);
    qfu::setControlId(m_ok, 1);
    QPushButton* cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    qfu::setControlId(cancel, 2);
    connect(buttons, &QDialogButtonBox::accepted, this, &CRandomTransitionDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* grid = new QGridLayout(this);
    grid->addWidget(m_hint, 0, 0, 1, 3);
    grid->addWidget(subsetLabel, 1, 0);
    grid->addWidget(unselectedLabel, 1, 2);
    grid->addWidget(m_subset, 2, 0);
    grid->addLayout(middle, 2, 1);
    grid->addWidget(m_unselected, 2, 2);
    grid->addWidget(note, 3, 0, 1, 3);
    grid->addWidget(m_default, 4, 0, 1, 2);
    grid->addWidget(buttons, 4, 2);
    m_subset->setMinimumSize(220, 300);
    m_unselected->setMinimumSize(220, 300);

    connect(add, &QPushButton::clicked, this, &CRandomTransitionDlg::OnAdd);
    connect(remove, &QPushButton::clicked, this, &CRandomTransitionDlg::OnRemove);
    connect(addAll, &QPushButton::clicked, this, &CRandomTransitionDlg::OnAddAll);
    connect(removeAll, &QPushButton::clicked, this, &CRandomTransitionDlg::OnRemoveAll);
    connect(m_unselected, &QListWidget::itemDoubleClicked, this, &CRandomTransitionDlg::OnAdd);
    connect(m_subset, &QListWidget::itemDoubleClicked, this, &CRandomTransitionDlg::OnRemove);
    connect(m_subset, &QListWidget::currentRowChanged, this, [this] { PreviewSelected(m_subset); });
    connect(m_unselected, &QListWidget::currentRowChanged, this, [this] { PreviewSelected(m_unselected); });
}

CRandomTransitionDlg::~CRandomTransitionDlg() = default;

BOOL CRandomTransitionDlg::OnInitDialog()
{
    if (m_initDone)
        return TRUE;
    m_initDone = true;
    TranslateDialog(this, IDD);
    const CTransitionSettings& settings = GetAppSettings()->m_transition;
    const QStringList& saved = settings.m_arrTransitionName;
    const QList<TransitionEntry*>& list = GetTransitionList();
    for (int i = 0; i < list.size(); ++i) {
        const bool inSubset = saved.isEmpty()
            ? (!settings.m_bEmptySubsetIsValid && i != 0)
            : saved.contains(list[i]->name, Qt::CaseInsensitive);
        (inSubset ? m_subset : m_unselected)->AddEntry(i);
    }
    if (m_subset->count() > 0)
        m_subset->setCurrentRow(0);
    if (m_unselected->count() > 0)
        m_unselected->setCurrentRow(0);
    if (m_editDefaults) {
        m_ok->setText(LookupDictionary(QStringLiteral("Ok")));
        m_default->hide();
    }
    m_default->setChecked(true);
    if (CSkinMinor* ui = GetUiResources())
        m_hint->SetBitmap(ui->m_hintBitmaps.LoadDialogHintBitmap(4));
    m_initialising = false;
    UpdateOk();
    return TRUE;
}

int CRandomTransitionDlg::DoModal()
{
    OnInitDialog();
    return exec() == QDialog::Accepted ? IDOK : IDCANCEL;
}

void CRandomTransitionDlg::PreviewSelected(CTransitionListBox* list)
{
    if (m_initialising)
        return;
    const int n = list->EntryAt(list->currentRow());
    const QList<TransitionEntry*>& entries = GetTransitionList();
    if (n >= 0 && n < entries.size())
        m_preview->SetTransition(entries[n]->factory);
}

void CRandomTransitionDlg::Move(CTransitionListBox* from, CTransitionListBox* to)
{
    const int row = from->currentRow();
    if (row < 0)
        return;
    const int n = from->EntryAt(row);
    delete from->takeItem(row);
    to->AddEntry(n, 0);
    to->setCurrentRow(0);
    if (from->count() > 0)
        from->setCurrentRow(std::min(row, from->count() - 1));
    UpdateOk();
}

void CRandomTransitionDlg::MoveAll(CTransitionListBox* from, CTransitionListBox* to)
{
    from->setUpdatesEnabled(false);
    to->setUpdatesEnabled(false);
    for (int row = from->count() - 1; row >= 0; --row) {
        const int n = from->EntryAt(row);
        delete from->takeItem(row);
        to->AddEntry(n, 0);
    }
    if (to->count() > 0)
        to->setCurrentRow(0);
    from->setUpdatesEnabled(true);
    to->setUpdatesEnabled(true);
    UpdateOk();
}

void CRandomTransitionDlg::OnAdd() { Move(m_unselected, m_subset); }
void CRandomTransitionDlg::OnRemove() { Move(m_subset, m_unselected); }
void CRandomTransitionDlg::OnAddAll() { MoveAll(m_unselected, m_subset); }
void CRandomTransitionDlg::OnRemoveAll() { MoveAll(m_subset, m_unselected); }

void CRandomTransitionDlg::UpdateOk()
{
    m_ok->setEnabled(m_subset->count() > 0);
}

BOOL CRandomTransitionDlg::CollectSubset()
{
    m_result.clear();
    const QList<TransitionEntry*>& list = GetTransitionList();
    for (int n : m_subset->Entries())
        if (n >= 0 && n < list.size())
            m_result.append(list[n]->name);
    if (m_result.isEmpty()) {
        const UINT question = m_editDefaults ? 259 : 258;
        if ((m_editDefaults || m_default->isChecked()) && AfxMessageBox(LoadLangString(question), MB_YESNO) == IDNO)
            return FALSE;
    }
    // Catalogue order, whatever the order of the list.
    QList<unsigned> ids;
    for (const QString& name : std::as_const(m_result))
        ids.append(unsigned(CDVDImage::GetTransID(name, 0)));
    std::sort(ids.begin(), ids.end());
    m_result.clear();
    for (unsigned id : ids)
        if (id < unsigned(list.size()))
            m_result.append(list[int(id)]->name);
    return TRUE;
}

void CRandomTransitionDlg::accept()
{
    if (!CollectSubset()) {
        reject();
        return;
    }
    if (m_editDefaults || m_default->isChecked()) {
        CTransitionSettings& settings = GetAppSettings()->m_transition;
        settings.m_arrTransitionName = m_result;
        settings.m_bEmptySubsetIsValid = 1;
        settings.SaveSubset();
        CDVDImage::SetTransitionSubset(m_result);
        CDVDImage::SetEmptyTransitionSubsetIsValid(TRUE);
    }
    QDialog::accept();
}
