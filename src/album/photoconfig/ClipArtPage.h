#pragma once
// The photo editor's "ArtClips" page: the clip art of the content folder's
// "ArtClip" folder, grouped in the styles "artclip.ini" lists, as a grid of
// pictures. A double click or a drag onto the canvas places one on the
// current photo; "More..." places any picture file the user chooses.

#include "platform/core/WinTypes.h"

#include <QListWidget>
#include <QPoint>
#include <QStringList>
#include <QWidget>

class CPhotoEditCanvas;
class QComboBox;
class QPushButton;

// The grid of clip-art pictures; each item's text is the file's full path.
class CClipArtListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CClipArtListBox(QWidget* parent = nullptr);
    void AddPicture(const QString& path);
    QString PathAt(int row) const;

protected:
    void startDrag(Qt::DropActions actions) override;
};

class CClipArtPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int IDD = 301;
    struct Style {
        QString name;
        QString path;
    };

    explicit CClipArtPage(QWidget* parent = nullptr);
    void SetCanvas(CPhotoEditCanvas* canvas);
    BOOL OnInitDialog();
    // Reads the styles of an "artclip.ini" (those without name or path are
    // left out).
    static QList<Style> ReadStyles(const QString& iniPath);
    // The clip-art files of a style folder (".wmf", ".emf", ".svg").
    static QStringList StyleFiles(const QString& folder);
    // The size a picture of size natural takes on the canvas: fitted into
    // 120 x 120.
    static QSize FittedSize(const QSize& natural);
    // Places item row at the next position (double click).
    BOOL PlaceItem(int row);
    // Places a picture file the user chose ("More...").
    BOOL PlaceFile(const QString& path);
    // Places item row dropped at a canvas client point.
    BOOL DropItem(int row, const QPoint& canvasPoint);
    void OnMore();
    void UpdateIdle();

    QComboBox* StyleCombo() const { return m_combo; }
    CClipArtListBox* List() const { return m_list; }
    QPushButton* ApplyAllButton() const { return m_applyAll; }
    // Where the next placed picture goes, from the canvas frame's corner.
    QPoint NextPosition() const { return m_next; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void fillList();
    void advance();

    QComboBox* m_combo = nullptr;
    CClipArtListBox* m_list = nullptr;
    QPushButton* m_more = nullptr;
    QPushButton* m_applyAll = nullptr;
    CPhotoEditCanvas* m_canvas = nullptr;
    QList<Style> m_styles;
    QPoint m_next{40, 40};
};
