#pragma once
// The "Duration" group of the Photo Options and Transition Options dialogs:
// "Album:" with the album's transition and photo seconds (read only) or
// "Custom:" with the picture's own (0..99 each, never both 0: the photo
// becomes 1). Loading takes the picture's values; storing writes them, or -1
// and -1 (follow the album) when "Album:" is chosen for a picture of an album.

#include <QGroupBox>

class CDVDImage;
class QButtonGroup;
class QSpinBox;

class CDurationChoice : public QGroupBox {
    Q_OBJECT
public:
    enum Choice { Album = 0, Custom = 1 };

    explicit CDurationChoice(QWidget* parent = nullptr);

    void Load(const CDVDImage* picture);
    void Store(CDVDImage* picture) const;
    // Enables the custom fields exactly while "Custom:" is chosen.
    void UpdateControlStates();
    void SetChoice(Choice choice);
    // Mutes the both-zero rule while the owner fills the fields.
    void SetLoading(bool loading) { m_loading = loading; }

    QButtonGroup* Buttons() const { return m_choice; }
    QSpinBox* TransitionEdit() const { return m_transition; }
    QSpinBox* PhotoEdit() const { return m_photo; }

private:
    void OnEdited();

    bool m_loading = true;
    QButtonGroup* m_choice;
    QSpinBox* m_albumTransition;
    QSpinBox* m_albumPhoto;
    QSpinBox* m_transition;
    QSpinBox* m_photo;
    QList<QWidget*> m_custom;
};
