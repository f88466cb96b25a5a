#pragma once
// "Randomize Transition Effect" (dialog 361): the subset of the transition
// catalogue that random transitions are drawn from. In album mode (the album
// options page) the user then randomises the album; with "Default setting for
// next new album" ticked, or in defaults mode (the defaults page), OK also
// saves the subset in the Transition settings and hands it to the data model.

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QStringList>

class CBitmapStatic;
class CTransitionListBox;
class CTransitionPreview;
class QCheckBox;
class QPushButton;

class CRandomTransitionDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 361;
    static constexpr int IDC_SUBSET = 1021;
    static constexpr int IDC_UNSELECTED = 1022;
    static constexpr int IDC_PREVIEW = 1328;
    static constexpr int IDC_DEFAULT = 1448;
    static constexpr int IDC_ADD = 1143;
    static constexpr int IDC_REMOVE = 1144;
    static constexpr int IDC_ADD_ALL = 1447;
    static constexpr int IDC_REMOVE_ALL = 1145;

    CRandomTransitionDlg(BOOL editDefaults, QWidget* parent = nullptr);
    ~CRandomTransitionDlg() override;

    BOOL OnInitDialog();
    int DoModal();
    // The chosen full names in catalogue order (after OK).
    QStringList GetResult() const { return m_result; }

    void OnAdd();
    void OnRemove();
    void OnAddAll();
    void OnRemoveAll();
    CTransitionListBox* SubsetList() const { return m_subset; }
    CTransitionListBox* UnselectedList() const { return m_unselected; }
    CTransitionPreview* Preview() const { return m_preview; }
    QCheckBox* DefaultCheck() const { return m_default; }
    QPushButton* OkButton() const { return m_ok; }

public slots:
    void accept() override;

private:
    void Move(CTransitionListBox* from, CTransitionListBox* to);
    void MoveAll(CTransitionListBox* from, CTransitionListBox* to);
    void PreviewSelected(CTransitionListBox* list);
    void UpdateOk();
    // Collects the subset and asks about an empty one; FALSE when the user
    // declined.
    BOOL CollectSubset();

    BOOL m_editDefaults;
    bool m_initialising = true;
    bool m_initDone = false;
    COLORREF m_black = 0;
    CBitmapStatic* m_hint = nullptr;
    CTransitionListBox* m_subset = nullptr;
    CTransitionListBox* m_unselected = nullptr;
    CTransitionPreview* m_preview = nullptr;
    QCheckBox* m_default = nullptr;
    QPushButton* m_ok = nullptr;
    QStringList m_result;
};
