#include "DvdRoad.h"

#include "render/transitions/TransitionCatalogue.h"
#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "authoring/encode/VideoFileNames.h"
#include "datamodel/AVOutputProfile.h"
#include "platform/ui/DesktopOpen.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "authoring/ui/menu/DiscMenuNavigator.h"
#include "authoring/ui/menu/MenuCanvas.h"
#include "authoring/ui/menu/MenuIds.h"
#include "authoring/ui/menu/MenuMusicPage.h"
#include "authoring/menu/MenuTemplates.h"
#include "authoring/ui/menu/MenuTextPage.h"
#include "authoring/ui/menu/PageMenu.h"
#include "authoring/menu/engine/DVDMenu.h"
#include "controls/lists/OwnerDrawListBox.h"
#include "burning/view/BurnPage.h"
#include "burning/view/PageBurn.h"
#include "burning/view/webalbum/BurnOptWebAlbumPage.h"
#include "app/dialogs/ErrorInfoDlg.h"
#include "app/dialogs/ReportDialogs.h"
#include "authoring/ui/VcdProgressDlg.h"
#include "authoring/ui/EncodeDlg.h"
#include "authoring/ui/EncodeVideoDlg.h"
#include "authoring/ui/WebAlbumDlg.h"
#include "authoring/webalbum/WebAlbumTemplates.h"
#include "platform/ui/ControlIds.h"
#include "datamodel/DVDAlbumImage.h"
#include "datamodel/DVDAlbumMovie.h"
#include "datamodel/DVDImage.h"
#include "datamodel/DVDProject.h"
#include "platform/messages/MessageIds.h"
#include "support/TestEnv.h"
#include "platform/ui/ScriptedPrompts.h"

#include <dvdread/dvd_reader.h>
#include <dvdread/ifo_read.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <cstdarg>

namespace dvdroad {

namespace {

bool makePhoto(const QString& path, int seed)
{
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.fillRect(img.rect(), QColor::fromHsv((seed * 67) % 360, 160, 200));
    p.setBrush(QColor::fromHsv((seed * 67 + 180) % 360, 200, 230));
    p.drawEllipse(QPoint(120 + seed * 60, 240), 100, 100);
    p.setPen(Qt::black);
    p.setFont(QFont(QStringLiteral("DejaVu Sans"), 48));
    p.drawText(img.rect(), Qt::AlignCenter, QStringLiteral("Photo %1").arg(seed));
    p.end();
    return img.save(path, "JPG", 90);
}

bool makeTone(const QString& path, int hz, int seconds)
{
    return qfutest::runTool(QStringLiteral("ffmpeg"),
               {"-v", "error", "-y", "-f", "lavfi", "-i",
                QStringLiteral("sine=frequency=%1:sample_rate=44100:duration=%2").arg(hz).arg(seconds), "-ac", "2",
                "-b:a", "128k", path}) == 0;
}

bool makeClip(const QString& path, const QString& size, const QString& rate, double seconds, bool sound)
{
    QStringList args{"-v", "error", "-y", "-f", "lavfi", "-i",
                     QStringLiteral("testsrc2=size=%1:rate=%2:duration=%3").arg(size, rate).arg(seconds)};
    if (sound)
        args << "-f" << "lavfi" << "-i" << QStringLiteral("sine=frequency=330:duration=%1").arg(seconds);
    args << "-c:v" << "libx264" << "-pix_fmt" << "yuv420p" << "-preset" << "ultrafast";
    if (sound)
        args << "-c:a" << "aac" << "-shortest";
    args << path;
    return qfutest::runTool(QStringLiteral("ffmpeg"), args) == 0;
}

// A success box of text that names folder (the run's output) below it.
// A success box's text without the question that ends it ("Do you want to
// open the folder now?", "... the web album now?").
QString withoutOpenQuestion(const QString& text)
{
    for (const UINT openNow : {57646u, 57647u}) {
        const QString question = QStringLiteral("\n\n") + LoadLangString(openNow);
        if (text.endsWith(question))
            return text.left(text.size() - question.size());
    }
    return text;
}

bool namesFolder(const QStringList& prompts, const QString& text, const QString& folder)
{
    const QString shown = QDir::toNativeSeparators(QDir::cleanPath(folder));
    for (const QString& said : prompts) {
        const QString p = withoutOpenQuestion(said);
        if (p.startsWith(text) && QDir::cleanPath(p.mid(text.size()).trimmed()) == shown)
            return true;
    }
    return false;
}

void copyFolder(const QString& from, const QString& to)
{
    QDir(to).removeRecursively();
    QDir().mkpath(to);
    QDirIterator it(from, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QString target = to + path.mid(from.size());
        if (it.fileInfo().isDir())
            QDir().mkpath(target);
        else
            QFile::copy(path, target);
    }
}

} // namespace

QString MakeSampleProject(const QString& dir, QString* why)
{
    auto fail = [why](const QString& text) {
        if (why)
            *why = text;
        return QString();
    };
    QDir().mkpath(dir);
    for (int i = 0; i < 6; ++i)
        if (!makePhoto(dir + QStringLiteral("/photo%1.jpg").arg(i), i))
            return fail(QStringLiteral("cannot write the photos"));
    if (!makeTone(dir + "/music1.mp3", 440, 8) || !makeTone(dir + "/music2.mp3", 523, 8))
        return fail(QStringLiteral("cannot make the music"));
    if (!makeClip(dir + "/clip1.mp4", "320x240", "30", 1.5, true) ||
        !makeClip(dir + "/clip2.mp4", "640x360", "25", 1.0, false))
        return fail(QStringLiteral("cannot make the clips"));

    CDVDProject project;
    project.NewProject();
    _PROJECT_OPTIONS_DATA* o = project.GetOptionsData();
    o->bPAL = 1;
    o->nCorrection = 1;
    o->bUseDVDMenu = 0;
    for (int a = 0; a < 2; ++a) {
        CDVDAlbumImage* album = project.AllocImageAlbum(nullptr);
        album->Set_strAlbumName(QStringLiteral("Photos %1").arg(a + 1));
        album->Set_nOneDuration(-1, 1);
        album->Set_nTwoDuration(-1, 1);
        for (int i = 0; i < 3; ++i) {
            auto* slide = new CDVDImage(album, dir + QStringLiteral("/photo%1.jpg").arg(a * 3 + i));
            album->AddDVDImage(slide);
            if (a == 1)
                slide->Set_strSubtitle(QStringLiteral("Photo %1 & more").arg(i + 1));
        }
        if (!album->AddBackgroundMusic(dir + QStringLiteral("/music%1.mp3").arg(a + 1)))
            return fail(QStringLiteral("the music was refused"));
        project.AddAlbum(album);
    }
    CDVDAlbumMovie* movie = project.AllocMovieAlbum(nullptr);
    movie->Set_strAlbumName(QStringLiteral("Clips"));
    if (!movie->InsertVideoFile(dir + "/clip1.mp4", QString(), nullptr) ||
        !movie->InsertVideoFile(dir + "/clip2.mp4", QString(), nullptr))
        return fail(QStringLiteral("the clips were refused"));
    project.AddAlbum(movie);
    const QString path = dir + "/sample.wmq";
    if (!project.SaveToFile(path))
        return fail(project.GetLastFileError());
    return path;
}

namespace {

// What a modal window says, for the report of a run that did not finish.
QString modalText(QWidget* w)
{
    if (auto* info = qobject_cast<CErrorInfoDlg*>(w))
        return info->GetShownErrorText();
    if (auto* report = qobject_cast<CErrorReportDlg*>(w))
        return report->BuildReport();
    QStringList texts;
    for (QLabel* label : w->findChildren<QLabel*>())
        if (!label->text().isEmpty())
            texts << label->text();
    return texts.join(QLatin1Char(' '));
}

// Answers the windows a person would answer while the Burn press runs: any
// modal window but the run dialog is read and closed, the run dialog is
// closed once it offers Close, and a run past the time limit is cancelled.
class RunWatch {
public:
    RunWatch(qfu::CScriptedPrompts& prompts, int limitMs, QStringList& said)
        : m_prompts(prompts)
        , m_limitMs(limitMs)
        , m_said(said)
    {
        m_clock.start();
        QObject::connect(&m_timer, &QTimer::timeout, [this] { look(); });
        m_timer.start(50);
    }
    bool timedOut() const { return m_timedOut; }

private:
    void look()
    {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal)
            return;
        // The video-file and web album runs end their dialogs themselves;
        // their own questions come through the prompt service.
        if (qobject_cast<CEncodeVideoDlg*>(modal) || qobject_cast<CWebAlbumDlg*>(modal))
            return;
        if (auto* vcd = qobject_cast<CDlgProgress*>(modal)) {
            lookAtVcdRun(vcd);
            return;
        }
        auto* run = qobject_cast<CEncodeDlg*>(modal);
        if (!run) {
            m_said << modalText(modal);
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(IDCANCEL);
            else
                modal->close();
            return;
        }
        auto* cancel = qfu::findControl<QPushButton>(run, IDCANCEL);
        if (run->IsShowingClose()) {
            if (cancel && cancel->isEnabled())
                cancel->click();
        } else if (!m_timedOut && m_clock.elapsed() > m_limitMs && cancel && cancel->isEnabled()) {
            m_timedOut = true;
            m_prompts.answerMessageBox(IDYES); // "really cancel?"
            cancel->click();
        }
    }

    // The Video CD run's window stays on its last state with Close: that
    // state is what the run said at its end.
    void lookAtVcdRun(CDlgProgress* run)
    {
        auto* cancel = qfu::findControl<QPushButton>(run, IDCANCEL);
        if (run->IsDone()) {
            m_said << run->GetStatusText();
            if (cancel && cancel->isEnabled())
                cancel->click();
        } else if (!m_timedOut && m_clock.elapsed() > m_limitMs && cancel && cancel->isEnabled()) {
            m_timedOut = true;
            m_prompts.answerMessageBox(IDYES);
            cancel->click();
        }
    }

    qfu::CScriptedPrompts& m_prompts;
    int m_limitMs;
    QStringList& m_said;
    QElapsedTimer m_clock;
    QTimer m_timer;
    bool m_timedOut = false;
};

// The road's prompt service: a run's success box asks whether to open what
// it made ("Do you want to open the folder now?", "... the web album now?"),
// and the person on the road says Yes, to look at it; any other box not
// answered from the script gets the safe answer.
class RoadPrompts : public qfu::CScriptedPrompts {
protected:
    int doMessageBox(QWidget* parent, const QString& text, const QString& caption, UINT type) override
    {
        const int answer = qfu::CScriptedPrompts::doMessageBox(parent, text, caption, type);
        if (calls().last().scripted)
            return answer;
        for (const UINT openNow : {57646u, 57647u})
            if (text.endsWith(LoadLangString(openNow)))
                return IDYES;
        return answer;
    }
};

DriveResult press(CMainFrameDlg& window, const QString& outDir, int limitMs)
{
    DriveResult result;
    RoadPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    // The run opens its output folder at the end: remember it, start nothing.
    QStringList opened;
    const auto previous = qfu::SetDesktopOpener([&opened](const QUrl& url) {
        opened << url.toLocalFile();
        return true;
    });
    window.OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
    QApplication::processEvents();
    CPageBurn* page = window.GetBurnView()->GetPageBurn();
    SendMessage(page, WM_PROJECT_CHANGED, 1, 0);
    CDVDProject* project = GetDVDProject();
    const int type = project->GetEmOutputType();
    const QString videoFolder = type == CDVDProject::OutputTypeVideoFiles ? VideoOutputFolder() : QString();
    const QStringList before = videoFolder.isEmpty() ? QStringList() : QDir(videoFolder).entryList(QDir::Files);
    QElapsedTimer timer;
    timer.start();
    QStringList windows;
    bool timedOut = false;
    {
        RunWatch watch(prompts, limitMs, windows);
        // The Burn button bar posts this; sending it runs the whole modal run.
        SendMessage(page, WM_BURN_BUTTON, 0, 0);
        timedOut = watch.timedOut();
    }
    result.milliseconds = timer.elapsed();
    QApplication::processEvents(); // the run's posted WM_OPEN_OUTPUT_FOLDER
    qfu::SetDesktopOpener(previous);
    result.opened = opened;
    for (const auto& call : prompts.calls())
        result.prompts << call.text;
    result.prompts << windows;
    if (type == CDVDProject::OutputTypeVideoFiles) {
        for (const QString& f : QDir(videoFolder).entryList(QDir::Files))
            if (!before.contains(f))
                result.videoFiles << videoFolder + f;
        result.ok = namesFolder(result.prompts, LoadLangString(263), videoFolder) && !result.videoFiles.isEmpty();
    } else if (type == CDVDProject::OutputTypeBluRay) {
        // Made in OUTDIR itself, the output folder the road chose.
        result.blurayFolder = outDir + "/Bluray_Folder";
        result.ok = namesFolder(result.prompts, LoadLangString(290), result.blurayFolder) &&
                    QFileInfo::exists(result.blurayFolder + "/BDMV/index.bdmv");
    } else if (type == CDVDProject::OutputTypeWebAlbum) {
        // One folder per album under the chosen folder's "WebAlbum".
        const QString albums = outDir + "/web/WebAlbum";
        for (const QString& name : QDir(albums).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name))
            if (QFileInfo::exists(albums + "/" + name + "/index.html"))
                result.webAlbums << albums + "/" + name;
        bool named = false;
        for (const QString& said : result.prompts)
            named = named || withoutOpenQuestion(said) == LoadLangString(272) + "\n\n" + albums;
        result.ok = named && !result.webAlbums.isEmpty();
    } else if (type == CDVDProject::OutputTypeVCD || type == CDVDProject::OutputTypeSVCD) {
        result.image = GetOptionsText(project->GetOptionsData()->szImageFile);
        const QString written = LoadLangString(57401).replace(QStringLiteral("%s"), result.image);
        result.ok = result.prompts.contains(written) && QFileInfo(result.image).size() > 0;
    } else {
        result.dvdFolder = outDir + "/DVD_Folder";
        copyFolder(project->Get_strTempFilePath() + "DVD_Folder", result.dvdFolder);
        result.image = GetOptionsText(project->GetOptionsData()->szImageFile);
        const bool congratulated = result.prompts.contains(LoadLangString(57447));
        result.ok = congratulated && QFileInfo(result.image).size() > 0;
    }
    result.ok = result.ok && !timedOut;
    if (!result.ok) {
        QStringList why;
        if (timedOut)
            why << QStringLiteral("the run took longer than %1 s and was cancelled").arg(limitMs / 1000);
        why << (result.prompts.isEmpty() ? QStringList{QStringLiteral("no output was made")} : result.prompts);
        result.failure = why.join(QStringLiteral(" | "));
    }
    return result;
}

} // namespace

QString OpenForBurn(CMainFrameDlg& window, const QString& projectPath, int outputType, const QString& outDir,
                    const QString& group)
{
    qfu::CScriptedPrompts quiet;
    qfu::ScopedPromptService useQuiet(quiet);
    if (GetTransitionList().isEmpty())
        LoadBuiltinTransitions();
    if (CDVDProject::g_m_strMKISODumpPipeName.isEmpty())
        CDVDProject::SetDefaultPipeNames();
    QDir().mkpath(outDir);
    CDVDProject* project = GetDVDProject();
    // What start-up makes before any project opens: the Blu-ray profile and
    // the profile groups, so the project's own profile is taken on opening.
    static CAVOutputProfileBlueRay blurayProfile;
    if (!project->Get_pBlueRayProfile()) {
        blurayProfile.Init();
        project->Set_pBlueRayProfile(&blurayProfile);
    }
    if (CDVDProject::GetAVOutputProfileManager().Get_nProfileGroupCount() == 0)
        CDVDProject::GetAVOutputProfileManager().InitProfileManager();
    int error = 0;
    CStringArray missing;
    if (!project->OpenFromFile(projectPath, error, missing))
        return QStringLiteral("cannot open %1: %2").arg(projectPath, project->GetLastFileError());
    project->SetEmOutputType(outputType);
    if (outputType >= 0 && outputType <= 2)
        project->SetOutputDiscFormat(outputType);
    static CWebAlbumTemplates webTemplates;
    if (!GetWebTemplates()) {
        webTemplates.LoadTemplates();
        SetWebTemplates(&webTemplates);
    }
    if (outputType == CDVDProject::OutputTypeBluRay)
        CDVDProject::GetAVOutputProfileManager().Set_strOutputPath(QDir(outDir).absolutePath());
    if (outputType == CDVDProject::OutputTypeVideoFiles) {
        CAVOutputProfileManager& profiles = CDVDProject::GetAVOutputProfileManager();
        // No group named: the project's own group and profile.
        if (!group.isEmpty() && !profiles.Set_pActiveProfileGroup(profiles.FindGroup(group)))
            return QStringLiteral("no profile group %1").arg(group);
        if (!profiles.Get_pActiveAVOutputProfile())
            return QStringLiteral("no output profile");
        profiles.Set_strOutputPath(QDir(outDir).absoluteFilePath(QStringLiteral("videos")));
    }
    _PROJECT_OPTIONS_DATA* o = project->GetOptionsData();
    o->bOutputBurnDVD = 0;
    o->bCreateImageFile = 1;
    const bool cd = outputType == CDVDProject::OutputTypeVCD || outputType == CDVDProject::OutputTypeSVCD;
    SetOptionsText(o->szImageFile, QDir(outDir).absoluteFilePath(cd ? QStringLiteral("vcd.cue") : QStringLiteral("dvd.iso")));
    SendMessageToDescendants(&window, WM_PROJECT_CHANGED, 1, 0);
    QApplication::processEvents();
    if (outputType == CDVDProject::OutputTypeWebAlbum) {
        // The web album page's folder, as a user types it (the Burn press
        // takes it).
        window.OnButtonBarNotify(CMainFrameDlg::ViewBurn, 0);
        QApplication::processEvents();
        auto* page = window.GetBurnView()->GetPageBurn()->findChild<CBurnOptWebAlbumPage*>();
        if (!page)
            return QStringLiteral("the burn view shows no web album page");
        page->GetFolderEdit()->setText(QDir(outDir).absoluteFilePath(QStringLiteral("web")));
    }
    return {};
}

DriveResult DriveBurn(CMainFrameDlg& window, const QString& projectPath, int outputType, const QString& outDir,
                      const QString& group, int limitMs)
{
    // No drive here: when the burn view chooses its engine it asks whether
    // to open the support page; that and any other box gets the safe answer.
    const QString why = OpenForBurn(window, projectPath, outputType, outDir, group);
    if (!why.isEmpty()) {
        DriveResult r;
        r.failure = why;
        return r;
    }
    return press(window, outDir, limitMs);
}

DriveResult PressBurnAgain(CMainFrameDlg& window, const QString& outDir, int limitMs)
{
    return press(window, outDir, limitMs);
}

QString DriveMenu(CMainFrameDlg& window, const MenuChoices& c)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    window.OnButtonBarNotify(CMainFrameDlg::ViewMenus, 0);
    QApplication::processEvents();
    CPageMenu* view = window.GetMenuView();

    // The navigator: a disc with a menu, and what follows an album.
    SendMessage(view, WM_MENU_PAGE_COMMAND, 3, 0);
    CDiscMenuNavigator* nav = view->Navigator();
    if (!nav->UseMenuBox()->isChecked())
        QTest::mouseClick(nav->UseMenuBox(), Qt::LeftButton, {}, QPoint(8, nav->UseMenuBox()->height() / 2));
    if (!nav->UseMenuBox()->isChecked())
        return QStringLiteral("the menu could not be switched on");
    nav->ActionList()->setFocus();
    nav->ActionList()->setCurrentIndex(c.afterAlbum);

    // The template, clicked in the list.
    COwnerDrawListBox* list = view->TemplateList();
    int row = -1;
    for (int i = 0; i < list->count(); ++i) {
        const auto* e = reinterpret_cast<const MenuTemplateEntry*>(list->GetItemData(i));
        if (e && QFileInfo(e->xmlPath).fileName() == c.templateFile)
            row = i;
    }
    if (row < 0)
        return QStringLiteral("no template %1 in the list").arg(c.templateFile);
    list->scrollToItem(list->item(row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
    if (QFileInfo(theDVDMenu.GetXMLFile()).fileName() != c.templateFile)
        return QStringLiteral("the template was not taken");

    // The title, clicked on the canvas, and its new text typed.
    if (!c.title.isEmpty()) {
        SendMessage(view, WM_MENU_PAGE_COMMAND, 2, 0);
        CMenuCanvas* canvas = view->Canvas();
        const CMenuText* title = nullptr;
        for (const CMenuObject* o : *theDVDMenu.GetObjectPtrList())
            if (const auto* t = dynamic_cast<const CMenuTitleText*>(o))
                title = t;
        if (!title)
            return QStringLiteral("the template shows no title");
        QTest::mouseClick(canvas, Qt::LeftButton, {}, canvas->MenuToClient(title->GetTextRect()).center());
        QLineEdit* edit = view->TextPage()->TextEdit();
        if (!edit->isEnabled())
            return QStringLiteral("the title could not be selected");
        edit->setFocus();
        edit->selectAll();
        QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClicks(edit, c.title);
    }

    // The music, through the Add button and its file dialog.
    if (!c.music.isEmpty()) {
        SendMessage(view, WM_MENU_PAGE_COMMAND, 0, 0);
        prompts.answerOpenFile({c.music});
        QTest::mouseClick(qfu::findControl<QPushButton>(view->MusicPage(), IDC_MENU_ADD), Qt::LeftButton);
        if (!GetDVDProject()->GetDiscMenuBackgroundMusic().contains(c.music))
            return QStringLiteral("the music was not taken: %1").arg(prompts.calls().isEmpty() ? QString()
                                                                                     : prompts.calls().last().text);
    }
    QApplication::processEvents();
    return {};
}

void CloseWithoutSaving(CMainFrameDlg& window)
{
    qfu::CScriptedPrompts prompts;
    qfu::ScopedPromptService use(prompts);
    prompts.answerMessageBox(IDNO);
    window.close();
}

namespace {

void quietLog(void*, dvd_logger_level_t, const char*, va_list) {}

int bcd(uint8_t v)
{
    return (v >> 4) * 10 + (v & 0x0f);
}

double seconds(const dvd_time_t& t)
{
    const double fps = ((t.frame_u >> 6) & 3) == 1 ? 25.0 : 30000.0 / 1001.0;
    return bcd(t.hour) * 3600 + bcd(t.minute) * 60 + bcd(t.second) + bcd(t.frame_u & 0x3f) / fps;
}

} // namespace

QList<DvdTitle> ReadDvdTitles(const QString& path, QString* why)
{
    QList<DvdTitle> titles;
    dvd_logger_cb logger = {quietLog};
    dvd_reader_t* dvd = DVDOpen2(nullptr, &logger, path.toUtf8().constData());
    if (!dvd) {
        if (why)
            *why = QStringLiteral("libdvdread cannot open %1").arg(path);
        return titles;
    }
    ifo_handle_t* vmg = ifoOpen(dvd, 0);
    if (!vmg || !vmg->tt_srpt) {
        if (why)
            *why = QStringLiteral("no VMG information in %1").arg(path);
        if (vmg)
            ifoClose(vmg);
        DVDClose(dvd);
        return titles;
    }
    for (int i = 0; i < vmg->tt_srpt->nr_of_srpts; ++i) {
        const title_info_t& ti = vmg->tt_srpt->title[i];
        DvdTitle t;
        t.chapters = ti.nr_of_ptts;
        t.titleSet = ti.title_set_nr;
        if (ifo_handle_t* vts = ifoOpen(dvd, ti.title_set_nr)) {
            const ptt_info_t* ptt = vts->vts_ptt_srpt->title[ti.vts_ttn - 1].ptt;
            const pgc_t* pgc = vts->vts_pgcit->pgci_srp[ptt[0].pgcn - 1].pgc;
            t.seconds = seconds(pgc->playback_time);
            ifoClose(vts);
        }
        titles << t;
    }
    ifoClose(vmg);
    DVDClose(dvd);
    return titles;
}

} // namespace dvdroad
