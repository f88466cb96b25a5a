#pragma once
// CTitleEffectPage (dialog 297): edits one text effect of a photo album - its
// opening titles or its closing credits: on or off, the text, the animated
// effect (from the kind's effect list), font size, font and background
// colour, duration, and a Preview button that asks the parent to play it.
// Every edit goes straight into the album's record (the duration with the
// next other change); the page also keeps its own copy of what it shows,
// which the theme page previews.

#include "album/pages/AlbumPage.h"
#include "datamodel/DataModelTypes.h"

#include "controls/ColorPickerButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QString>
#include <QVector>

struct TITLE_EFFECT_ITEM {
    QString name;
    QString moviePath;
    int duration = 10; // seconds
};

class IAlbumList;
class IPageSlots;

class CTitleEffectPage : public CAlbumPage {
    Q_OBJECT
public:
    static constexpr int IDD = 297;
    static constexpr int kEnableId = 1375, kTextId = 1172, kFontSizeId = 1176, kDurationId = 1177;
    static constexpr int kEffectId = 1243, kFontColourId = 1184, kBackColourId = 1185, kPreviewId = 1373;
    static constexpr int kDefaultFontSize = 48, kDefaultDuration = 10;
    static constexpr COLORREF kDefaultFontColour = RGB(176, 80, 0);

    // A page of the theme page of site's photo albums.
    // The editor's roles the page uses: the album list and the slot of the
    // options page.
    CTitleEffectPage(IAlbumList& albums, IPageSlots& pageSlots, QWidget* parent = nullptr);

    // The effect list and kind (TRUE: titles, FALSE: credits); before OnInitDialog.
    void SetSource(const QString& listFile, BOOL title);
    void SetNotifyMessage(UINT message) { m_notify = message; }
    void SetCaption(UINT stringId);
    void ShowCheckBox(BOOL show);
    BOOL OnInitDialog() override;

    // Binds the page to an album's record (null: none, the defaults shown).
    void SetRecord(TITLE_EFFECT_RECORD* record);
    TITLE_EFFECT_RECORD* GetBoundRecord() const { return m_bound; }
    // Takes what the controls show into the records: -1 no effect selected,
    // 0 the entry has no item, 1 done.
    int Commit();
    const TITLE_EFFECT_RECORD& OwnRecord() const { return m_own; }
    QString GetEffectMoviePath() const;
    int GetSelectedEffectDuration() const;
    int GetDuration() const;
    BOOL IsTitle() const { return m_title; }
    const QVector<TITLE_EFFECT_ITEM>& Effects() const { return m_items; }

    // The controls, for the theme page's layout and for tests.
    QCheckBox* EnableBox() const { return m_enable; }
    QPlainTextEdit* TextEdit() const { return m_text; }
    QSpinBox* FontSizeEdit() const { return m_fontSize; }
    QSpinBox* DurationEdit() const { return m_duration; }
    QComboBox* EffectCombo() const { return m_effect; }
    CColorPickerButton* FontColourButton() const { return m_fontColour; }
    CColorPickerButton* BackColourButton() const { return m_backColour; }
    QPushButton* PreviewButton() const { return m_preview; }

    // Reads an effect list file: item n is <item id="n" name duration>file</item>
    // under <effect count>; the file is looked up in "title/effects" or
    // "credit/effects" beside the list. Empty when the file does not parse.
    static QVector<TITLE_EFFECT_ITEM> LoadEffectList(const QString& listFile, BOOL title);

signals:
    void committed();

private:
    IAlbumList& m_albums;
    IPageSlots& m_slots;
    void EnableControls(bool on);
    void ShowRecord(const TITLE_EFFECT_RECORD& r);
    void FillRecord(TITLE_EFFECT_RECORD& r) const;
    int FindEffectIndex(const QString& path) const;
    void OnEffectChanged();

    QString m_listFile;
    BOOL m_title = TRUE;
    UINT m_notify = 0;
    TITLE_EFFECT_RECORD* m_bound = nullptr;
    TITLE_EFFECT_RECORD m_own;
    QVector<TITLE_EFFECT_ITEM> m_items;
    bool m_initialised = false;
    bool m_loading = false; // controls being filled: no commits

    QPointer<QCheckBox> m_enable;
    QPointer<QPlainTextEdit> m_text;
    QPointer<QSpinBox> m_fontSize, m_duration;
    QPointer<QComboBox> m_effect;
    QPointer<CColorPickerButton> m_fontColour, m_backColour;
    QPointer<QPushButton> m_preview;
    QPointer<QLabel> m_effectLabel, m_sizeLabel, m_durationLabel;
};
