#pragma once
// The button appearance dialog of customise mode: how one toolbar or menu
// button looks (image only, text only, image and text), which image it shows
// (the command's default image or one of the user-defined images), its label,
// and new or edited user images through the button image editor. OK checks
// that an image or a label is there for what the button shows and changes the
// button; Cancel leaves it as it was (new or edited user images stay).

#include "platform/core/WinTypes.h"
#include "uiframework/frames/Dialog.h"

#include <QImage>
#include <QList>
#include <QRect>

#include <functional>

class CUIFImageStrip;
class QPainter;
class CUIFToolbarButton;
class CUIFToolbarButtonsList;
class CUIFUserTool;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class CUIFButtonLookDlg : public CUIFDialog {
    Q_OBJECT
public:
    // userImages: the toolbars' user-defined images (null: none); the list
    // offers those from firstUserImage on. menuMode: the button is a menu item.
    CUIFButtonLookDlg(CUIFToolbarButton* button, CUIFImageStrip* userImages, QWidget* parent = nullptr,
                      int firstUserImage = 0, BOOL menuMode = FALSE);
    ~CUIFButtonLookDlg() override;

    // The user images offered when the toolbars have them (the toolbars'
    // own, CUIFToolBar::UserImages: set by the application; null: none).
    static CUIFImageStrip*& UserImages();

    // Edits image at bitsPerPixel; TRUE when accepted (unless replaced: the
    // open customisation sheet's EditButtonImage, else the button image
    // editor).
    std::function<BOOL(QImage& image, int bitsPerPixel)> editImage;
    // Where messages go (a message box unless replaced).
    std::function<void(const QString&)> report;

    QRadioButton* imageOnly = nullptr;
    QRadioButton* textOnly = nullptr;
    QRadioButton* imageAndText = nullptr;
    QRadioButton* defaultImage = nullptr;
    QRadioButton* userImage = nullptr;
    QLineEdit* label = nullptr;
    // The command's description: the first line of its prompt in the frame
    // (the open customisation sheet's frame, else the window the dialog was
    // opened from).
    QLabel* description = nullptr;
    QPushButton* newButton = nullptr;
    QPushButton* editButton = nullptr;
    CUIFToolbarButtonsList* list = nullptr;

    int GetSelectedImage() const { return m_selectedImage; }
    // Where the preview is drawn (dialog coordinates).
    QRect PreviewRect() const;

    void accept() override;

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void FillList();
    void UpdateControls();
    void OnLook(BOOL showImage, BOOL showText);
    void OnNew();
    void OnEdit();
    int DefaultImageOfCommand() const;
    QString CommandDescription() const;
    void DrawPreview(QPainter* dc, const QRect& at);
    BOOL Writable() const;

    CUIFToolbarButton* m_button;
    CUIFImageStrip* m_userImages;
    int m_firstUserImage;
    QList<CUIFToolbarButton*> m_imageButtons;
    BOOL m_menuMode;
    int m_selectedImage = -1;
    BOOL m_showImage = TRUE, m_showText = FALSE, m_useUserImage = FALSE;
    QRect m_preview;
    QString m_accelText;
    CUIFUserTool* m_userTool = nullptr;
};
