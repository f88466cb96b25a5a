#pragma once
// "Options" (dialog 353), opened by Tools > Options: a category list on the
// left ("General", "Album Default") switches between the General page
// (temporary folder, DVD menu navigation, TV options) and the Album Default
// page (the defaults of new photo albums), under a caption strip that names
// the page shown. OK stores both pages; Cancel stores nothing (the temporary
// folder chosen with "..." is already the project's).

#include "platform/core/WinTypes.h"

#include <QDialog>
#include <QLabel>

class CDVDProject;
class IViewSite;
class CMusicOptionsPage;
class COptionsPage;
class QListWidget;
class QStackedWidget;

// The caption strip: white text with a soft shadow on a gradient.
class CGradientCaption : public QLabel {
    Q_OBJECT
public:
    explicit CGradientCaption(QWidget* parent = nullptr);
    void SetCaption(const QString& text);
    QString Caption() const { return m_caption; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString m_caption;
};

class COptionsDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int IDD = 353;

    // site: the views' site, whose project the General page edits and whose
    // views it tells of what changed.
    explicit COptionsDlg(IViewSite& site, QWidget* parent = nullptr);
    ~COptionsDlg() override;

    BOOL OnInitDialog();
    int DoModal();
    // 0 General, 1 Album Default; other indices change nothing.
    void ShowPage(int index);

    COptionsPage* GeneralPage() const { return m_general; }
    CMusicOptionsPage* AlbumDefaultPage() const { return m_albumDefault; }
    QListWidget* CategoryList() const { return m_list; }
    CGradientCaption* CaptionStrip() const { return m_caption; }

public slots:
    void accept() override;

private:
    CGradientCaption* m_caption = nullptr;
    QListWidget* m_list = nullptr;
    QStackedWidget* m_pages = nullptr;
    CMusicOptionsPage* m_albumDefault = nullptr;
    COptionsPage* m_general = nullptr;
    QStringList m_captions;
    bool m_initDone = false;
};
