#pragma once
// "Batch Collect" (dialog 230): the user ticks folders in a check-box folder
// tree; on OK the ticked folders' paths are collected (Cancel stops a long
// collection) and the album editor makes one album per folder from them.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QStringList>

class CCheckFolderTree;
class QDialogButtonBox;
class QLabel;
class QPushButton;

class CBatchCollectDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 230;
    static constexpr int IDC_TREE = 1020;
    static constexpr int IDC_NOTE = 1270;
    // The tree commands and the buttons that raise them.
    static constexpr int IDC_CHECK = 1272;
    static constexpr int IDC_CHECK_TREE = 1273;
    static constexpr int IDC_UNCHECK = 1274;
    static constexpr int IDC_UNCHECK_TREE = 1275;
    static constexpr int IDC_UNCHECK_ALL = 1276;

    explicit CBatchCollectDlg(QWidget* parent = nullptr);

    CCheckFolderTree* GetTree() const { return m_tree; }
    // The ticked folders, after OK.
    const QStringList& GetFolders() const { return m_folders; }
    // Runs a tree command (IDC_CHECK ... IDC_UNCHECK_ALL).
    void OnTreeCommand(int id);

    void accept() override;
    void reject() override;

private:
    CCheckFolderTree* m_tree;
    QLabel* m_note;
    QDialogButtonBox* m_buttons;
    QList<QPushButton*> m_commands;
    QStringList m_folders;
    BOOL m_cancel = FALSE;
    bool m_collecting = false;
};
