#include "album/editor/BatchCollectDlg.h"

#include "album/media/BusyCursor.h"
#include "app/lang/LangText.h"
#include "app/lang/StringIds.h"
#include "app/lang/Translator.h"
#include "controls/foldertree/CheckFolderTree.h"
#include "platform/ui/ControlIds.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

CBatchCollectDlg::CBatchCollectDlg(QWidget* parent)
    : QDialog(parent), m_tree(new CCheckFolderTree(this)), m_note(new QLabel(this)),
      m_buttons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
{
    setObjectName(QStringLiteral("CBatchCollectDlg"));
    setWindowTitle(QStringLiteral("Batch Collect"));
    qfu::setControlId(m_tree, IDC_TREE);
    qfu::setControlId(m_note, IDC_NOTE);
    m_note->setWordWrap(true);
    m_note->setText(LoadLangString(IDS_BATCH_COLLECT_NOTE));
    qfu::setControlId(m_buttons->button(QDialogButtonBox::Ok), IDOK);
    qfu::setControlId(m_buttons->button(QDialogButtonBox::Cancel), IDCANCEL);
    connect(m_buttons, &QDialogButtonBox::accepted, this, &CBatchCollectDlg::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &CBatchCollectDlg::reject);

    auto* commands = new QVBoxLayout;
    static const struct { int id; const char* text; } kCommands[] = {
        {IDC_CHECK, "Check"}, {IDC_CHECK_TREE, "Check with Sub-folders"}, {IDC_UNCHECK, "Uncheck"},
        {IDC_UNCHECK_TREE, "Uncheck with Sub-folders"}, {IDC_UNCHECK_ALL, "Uncheck All"}};
    for (const auto& c : kCommands) {
        auto* button = new QPushButton(QString::fromLatin1(c.text), this);
        qfu::setControlId(button, UINT(c.id));
        button->setAutoDefault(false);
        const int id = c.id;
        connect(button, &QPushButton::clicked, this, [this, id] { OnTreeCommand(id); });
        commands->addWidget(button);
        m_commands.append(button);
    }
    commands->addStretch(1);
    auto* middle = new QHBoxLayout;
    middle->addWidget(m_tree, 1);
    middle->addLayout(commands);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_note);
    layout->addLayout(middle, 1);
    layout->addWidget(m_buttons);
    resize(560, 460);

    TranslateDialog(this, IDD);
    m_tree->InitTree();
}

void CBatchCollectDlg::OnTreeCommand(int id)
{
    switch (id) {
    case IDC_CHECK: m_tree->CheckSelected(); break;
    case IDC_CHECK_TREE: m_tree->CheckSelectedTree(); break;
    case IDC_UNCHECK: m_tree->UncheckSelected(); break;
    case IDC_UNCHECK_TREE: m_tree->UncheckSelectedTree(); break;
    case IDC_UNCHECK_ALL: m_tree->UncheckAll(); break;
    default: break;
    }
}

void CBatchCollectDlg::accept()
{
    if (m_collecting)
        return;
    m_collecting = true;
    m_tree->setEnabled(false);
    for (QPushButton* b : m_commands)
        b->setEnabled(false);
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(false);
    m_cancel = FALSE;
    {
        CBusyCursor busy;
        m_tree->GetCheckedFolders(&m_folders, &m_cancel);
    }
    m_collecting = false;
    // Cancel during the collection has already ended the dialog.
    if (!m_cancel)
        QDialog::accept();
}

void CBatchCollectDlg::reject()
{
    m_cancel = TRUE;
    QDialog::reject();
}
