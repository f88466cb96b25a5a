#pragma once
// "Photo Options" (dialog 318) for one picture of a photo album, opened from a
// photo item of the timeline: its durations (the album's or its own), its
// sound annotation (a browsed or recorded file, optionally trimmed) and its
// pan and zoom (the album's or a preset). The picture changes only on OK.

#include "album/timeline/PictureOptionsDlg.h"
#include "datamodel/DataModelTypes.h"

#include <memory>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class CPhotoOptionsDlg : public CPictureOptionsDlg {
    Q_OBJECT
public:
    static constexpr int IDD = 318;
    enum Choice { Album = 0, Custom = 1 };

    CPhotoOptionsDlg(CDVDImage* picture, QWidget* parent = nullptr);
    ~CPhotoOptionsDlg() override;

    BOOL ExchangeImage(BOOL save) override;
    void UpdateControlStates();

    void OnBrowse();
    void OnRecord();
    void OnSameAsAnnotation();
    void OnTrim();

    // Controls, for the tests.
    QButtonGroup* PanZoomChoice() const { return m_panZoomChoice; }
    QCheckBox* AnnotationCheck() const { return m_annotationOn; }
    QComboBox* PresetCombo() const { return m_presets; }
    QPushButton* SameAsButton() const { return m_sameAs; }
    QPushButton* TrimButton() const { return m_trim; }
    QPushButton* RecordButton() const { return m_record; }
    QPushButton* BrowseButton() const { return m_browse; }
    QLabel* AnnotationLengthLabel() const { return m_length; }
    QString AnnotationPath() const;

protected:
    // The pan and zoom presets.
    void fillLists() override;

private:
    // Takes a new annotation file: its whole length from the start.
    void TakeAnnotationFile(const QString& path);
    void ShowAnnotationLength();

    std::unique_ptr<_AUDIO_SOURCE> m_annotation; // the dialog's own copy
    QCheckBox* m_annotationOn = nullptr;
    QLineEdit* m_annotationPath = nullptr;
    QLabel* m_length = nullptr;
    QPushButton* m_browse = nullptr;
    QPushButton* m_record = nullptr;
    QPushButton* m_sameAs = nullptr;
    QPushButton* m_trim = nullptr;
    QButtonGroup* m_panZoomChoice = nullptr;
    QComboBox* m_presets = nullptr;
    QCheckBox* m_autoPanZoom = nullptr;
    QList<QWidget*> m_annotationGroup;
};
