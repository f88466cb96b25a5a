#pragma once
// One row of the property grid (CUIFPropList): a value item (a name, a typed
// value, a description) or a group (a caption row that owns sub-items and
// expands and collapses). A group made as a value list shows the values of its
// sub-items joined into one text in its own value column and is edited as
// that text.
//
// The item formats its value for display, parses edited text back, lays out
// and draws its row, finds itself under a point, and runs its in-place editing
// controls (a plain or masked edit, a drop-down list of options, a spin
// control). The grid owns layout, selection, scrolling, fonts and the
// notification of the owner; the item calls back into it for those.
//
// Ownership: a group deletes its sub-items; the grid deletes its top-level
// items. UI thread only.

#include "uiframework/foundation/RuntimeClass.h"
#include "uiframework/propgrid/Variant.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

class CUIFFlatSpinButton;
class CUIFPropList;
class QComboBox;
class QLineEdit;
class QPainter;
class QPalette;
class QWidget;

// Flags of an item.
constexpr DWORD PROP_HAS_LIST = 1;   // drop-down options
constexpr DWORD PROP_HAS_BUTTON = 2; // a "..." button with an action of its own
constexpr DWORD PROP_HAS_SPIN = 4;   // a spin control

// Areas of a row (HitTest).
enum PropArea { PropAreaExpandBox = 0, PropAreaName = 1, PropAreaValue = 2, PropAreaDescription = 3 };

class CUIFProp : public CUIFObject {
    UIF_DECLARE_DYNAMIC(CUIFProp)
    friend class CUIFPropList;

public:
    using UserData = std::uintptr_t;

    // A value item. The value is kept twice: as the value and as the original
    // value that ResetOriginalValue returns to. A truth value is chosen from
    // the grid's "True" and "False" texts, not typed.
    CUIFProp(const QString& name, const CUIFVariant& value, const QString& description = QString(),
             UserData data = 0, const QString& editMask = QString(), const QString& editTemplate = QString(),
             const QString& validChars = QString());
    // A group (value list: the sub-items' values joined in its value column).
    explicit CUIFProp(const QString& groupName, UserData data = 0, BOOL isValueList = FALSE);
    ~CUIFProp() override;
    CUIFProp(const CUIFProp&) = delete;
    CUIFProp& operator=(const CUIFProp&) = delete;

    // Tree.
    // FALSE unless this is a group, or when item already belongs to the grid.
    BOOL AddSubItem(CUIFProp* item);
    int GetSubItemsCount() const { return int(m_lstSubItems.size()); }
    CUIFProp* GetSubItem(int index) const;
    // TRUE when item is a descendant of this one.
    BOOL IsSubItem(const CUIFProp* item) const;
    CUIFProp* GetParent() const { return m_pParent; }
    CUIFPropList* GetOwnerList() const { return m_pWndList; }
    // This item and all its descendants.
    void SetOwnerList(CUIFPropList* list);
    int GetDepth() const;
    BOOL AreAncestorsExpanded() const;
    int GetExpandedRowCount() const;

    // Options of the drop-down list. With insertUnique, FALSE when an equal
    // text (case-sensitive) is already there. Adding an option makes the item
    // a list item (flags := PROP_HAS_LIST).
    BOOL AddOption(const QString& text, BOOL insertUnique = TRUE);
    void RemoveAllOptions();
    int GetOptionCount() const { return int(m_lstOptions.size()); }
    QString GetOption(int index) const;

    // State.
    void Enable(BOOL enable = TRUE);
    BOOL IsEnabled() const { return m_bEnabled; }
    // When off, the value is only chosen from the options (the edit is read-only).
    void AllowEdit(BOOL allow = TRUE);
    BOOL IsAllowEdit() const { return m_bAllowEdit; }
    void Expand(BOOL expand = TRUE);
    BOOL IsExpanded() const { return m_bExpanded; }
    BOOL IsGroup() const { return m_bGroup; }
    BOOL IsValueList() const { return m_bIsValueList; }
    BOOL IsModified() const { return m_bIsModified; }
    BOOL IsSelected() const;
    BOOL IsInPlaceEditing() const { return m_bInPlaceEdit; }
    DWORD GetFlags() const { return m_dwFlags; }
    // Gives the item a spin control with the range min..max (both 0: the
    // spin's default range 0..100), or takes it away.
    void EnableSpinControl(BOOL enable = TRUE, int min = 0, int max = 0);

    // Texts and data.
    const QString& GetName() const { return m_strName; }
    void SetName(const QString& name);
    const QString& GetDescription() const { return m_strDescr; }
    void SetDescription(const QString& description) { m_strDescr = description; }
    UserData GetData() const { return m_dwData; }
    void SetData(UserData data) { m_dwData = data; }
    const QString& GetEditMask() const { return m_strEditMask; }
    const QString& GetEditTemplate() const { return m_strEditTempl; }
    const QString& GetValidChars() const { return m_strValidChars; }

    // Value. SetValue ignores a value of another type than the current one
    // (unless the current one is empty); an edit in progress is restarted
    // with the new value.
    const CUIFVariant& GetValue() const { return m_varValue; }
    const CUIFVariant& GetOriginalValue() const { return m_varValueOrig; }
    virtual void SetValue(const CUIFVariant& value);
    void SetOriginalValue(const CUIFVariant& value);
    // Repaints the row (and the rows that show this value).
    void Redraw();
    // Called by the grid just before it notifies the owner of a change.
    void UpdateModified();

    // Layout (grid client coordinates).
    QRect GetRect() const { return m_Rect; }
    QRect GetButtonRect() const { return m_rectButton; }
    // The item or sub-item under point; area receives the part hit.
    CUIFProp* HitTest(QPoint point, int* area = nullptr);
    // Lays out the row at y (advancing it) and the rows of the sub-items.
    void Reposition(int& y);
    // Adds the item (or, for a group, its sub-items) to the alphabetic list.
    void AddToFlatList(QList<CUIFProp*>& list);

    // In-place controls while editing (null otherwise).
    QLineEdit* GetInPlaceEdit() const { return m_pWndInPlace; }
    QComboBox* GetComboBox() const { return m_pWndCombo; }
    CUIFFlatSpinButton* GetSpinControl() const { return m_pWndSpin; }
    BOOL IsButtonPressed() const { return m_bButtonIsDown; }
    BOOL IsNameCut() const { return m_bNameIsCut; }
    BOOL IsValueCut() const { return m_bValueIsCut; }

    // Virtual operations (drawing, formatting, editing and reactions).
    virtual void ResetOriginalValue();
    virtual void OnDrawName(QPainter* dc, QRect rect);
    virtual void OnDrawValue(QPainter* dc, QRect rect);
    virtual void OnDrawExpandBox(QPainter* dc, QRect rect);
    virtual void OnDrawButton(QPainter* dc, QRect rect);
    virtual void OnDrawDescription(QPainter* dc, QRect rect);
    virtual QString FormatProperty();
    // Parses the in-place edit's text into the value; FALSE refuses it.
    virtual BOOL CommitEditText();
    virtual BOOL OnEdit(const QPoint* click);
    virtual QLineEdit* CreateInPlaceEdit(QRect rectEdit, BOOL& bDefaultFormat);
    virtual CUIFFlatSpinButton* CreateSpinControl(QRect rectSpin);
    virtual BOOL OnEndEdit();
    virtual void OnClickButton(QPoint point);
    virtual BOOL OnClickValue(int message, QPoint point);
    virtual BOOL OnDblClick(QPoint point);
    virtual void OnSelectCombo();
    virtual void OnCloseCombo();
    // TRUE when the item set the grid's cursor.
    virtual BOOL OnSetCursor();
    virtual BOOL PushChar(UINT nChar);
    virtual QString GetNameTooltip();
    virtual QString GetValueTooltip();
    virtual void OnClickName(QPoint point);
    virtual void OnRightClickName(QPoint point);
    virtual void OnRightClickValue(QPoint point, BOOL bSelChanged);
    virtual void OnRectChanged(QRect rectOld);
    virtual void OnSelect(CUIFProp* oldSelection);
    virtual void OnDeselect(CUIFProp* newSelection);
    virtual void AdjustButtonRect();
    virtual void AdjustInPlaceEditRect(QRect& rectEdit, QRect& rectSpin);
    // Colours of the in-place edit: TRUE when the item changed palette.
    virtual BOOL OnCtlColor(QPalette& palette);
    virtual QComboBox* CreateCombo(QRect rect);
    virtual void OnDestroyWindow();
    virtual BOOL OnListKillFocus(QWidget* newFocus);
    virtual BOOL OnEditKillFocus();
    virtual BOOL HasButton() const;
    virtual BOOL AcceptsFirstClick() const { return TRUE; }
    virtual BOOL HasValueField() const { return TRUE; }
    virtual BOOL TextToVar(const QString& text);
    virtual BOOL IsValueChanged() const;

    // The mouse messages passed to OnClickValue.
    enum { MsgLButtonDown = 0x201, MsgLButtonUp = 0x202, MsgRButtonDown = 0x204 };

protected:
    // The grid's font, bold font and so on, for the drawing and editing code.
    CUIFPropList* List() const { return m_pWndList; }
    // A value type edited as text (the I-beam types).
    BOOL IsTextEditedType() const;
    // Applies OnCtlColor to the in-place edit.
    void UpdateInPlaceColors();
    // The edit's text; empty without an edit.
    QString EditText() const;
    void SetEditText(const QString& text);
    // Ends editing (and the grid's capture) after an option step.
    BOOL EndEditAfterStep();

    QString m_strName;
    CUIFVariant m_varValue;
    CUIFVariant m_varValueOrig;
    CUIFPropList* m_pWndList = nullptr;
    UserData m_dwData = 0;
    QString m_strDescr;
    QString m_strEditMask;
    QString m_strEditTempl;
    QString m_strValidChars;
    QStringList m_lstOptions;
    BOOL m_bInPlaceEdit = FALSE;
    QLineEdit* m_pWndInPlace = nullptr;
    QComboBox* m_pWndCombo = nullptr;
    CUIFFlatSpinButton* m_pWndSpin = nullptr;
    QRect m_Rect;
    QRect m_rectButton;
    BOOL m_bButtonIsDown = FALSE;
    BOOL m_bGroup = FALSE;
    BOOL m_bExpanded = TRUE;
    BOOL m_bEnabled = TRUE;
    BOOL m_bAllowEdit = TRUE;
    BOOL m_bIsValueList = FALSE;
    DWORD m_dwFlags = 0;
    CUIFProp* m_pParent = nullptr;
    QList<CUIFProp*> m_lstSubItems;
    BOOL m_bNameIsCut = FALSE;
    BOOL m_bValueIsCut = FALSE;
    int m_nMinValue = 0;
    int m_nMaxValue = 0;
    BOOL m_bIsModified = FALSE;

private:
    void Init();
    void SetFlags();
};
