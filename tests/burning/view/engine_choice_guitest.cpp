// The burn page's engine choice over scripted recorders: NeroAPI missing
// forces the internal engine, the recorder list and the remembered recorder,
// no recorder, the tray buttons; the integrated engine without a drive or
// without a start.

#include "app/core/Globals.h"
#include "app/lang/LangText.h"
#include "app/settings/AppSettings.h"
#include "app/settings/LanguageSettings.h"
#include "burning/engines/ActiveBurnEngine.h"
#include "platform/burn/BurnEngine.h"
#include "platform/burn/FakeRecorder.h"
#include "burning/view/PageBurn.h"
#include "burning/engines/BurnEngineChoice.h"
#include "burning/engines/NeroConnection.h"
#include "burning/engines/WriterQuestion.h"
#include "app/core/Helpers.h"
#include "app/core/ProductSite.h"
#include "platform/ui/DesktopOpen.h"
#include "burning/view/options/BurnOptRecorder.h"
#include "platform/ui/ControlIds.h"
#include "platform/ui/ScriptedPrompts.h"
#include "support/LanguageRecordGuard.h"
#include "support/RecordingViewSite.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTest>
#include <gtest/gtest.h>

using namespace qfu::burn;

namespace {

// A page that counts the support questions posted to it.
class PageStandIn : public CMessageReceiver<QWidget> {
public:
    int asked = 0;
    PageStandIn()
    {
        MapMessage(WM_ASK_WRITER_SUPPORT, [this](WPARAM, LPARAM, const QVariant&) -> LRESULT {
            ++asked;
            return 0;
        });
    }
};

struct Choice : ::testing::Test {
    std::shared_ptr<FakeRecorder> first =
        std::make_shared<FakeRecorder>("FAKE DRIVE ONE", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    std::shared_ptr<FakeRecorder> second =
        std::make_shared<FakeRecorder>("FAKE DRIVE TWO", FakeMedia(kProfileDvdRSeq, DiscStatus::Blank));
    std::shared_ptr<RecorderBackend> previous = DefaultRecorderBackend();
    qfu::CScriptedPrompts prompts;
    std::unique_ptr<qfu::ScopedPromptService> scoped;

    void SetUp() override
    {
        scoped = std::make_unique<qfu::ScopedPromptService>(prompts);
        useRecorders({first, second});
    }
    void TearDown() override { SetDefaultRecorderBackend(previous); }
    void useRecorders(QList<std::shared_ptr<Recorder>> list, bool startOk = true)
    {
        SetDefaultRecorderBackend(std::make_shared<FakeRecorderBackend>(list, startOk));
    }
};

TEST_F(Choice, WithoutNeroApiTheInternalEngineIsForcedAndSaved)
{
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_bInterBurningEngine = 0;
    rec.Save();
    {
        qfutest::RecordingViewSite site(*GetDVDProject());
        CPageBurn page(site);
        page.OnInitDialog();
        EXPECT_EQ(NeroUsed, 0);
        CRecorderSettings stored;
        stored.Load();
        EXPECT_EQ(stored.m_bInterBurningEngine, 1);
        auto* box = qfu::findControl<QCheckBox>(page.GetRecorderPage(), IDC_REC_INTERNAL_ENGINE);
        EXPECT_TRUE(box->isChecked());
        EXPECT_FALSE(box->isEnabled());
        ASSERT_EQ(page.GetRecorderCombo()->count(), 2);
        EXPECT_EQ(page.GetRecorderCombo()->itemText(1), "FAKE DRIVE TWO");
        ASSERT_NE(GetActiveBurnEngine(), nullptr);
        EXPECT_EQ(page.GetEngineChoice()->GetStatusText(), "FAKE DRIVE ONE");
    }
    EXPECT_EQ(GetActiveBurnEngine(), nullptr);
}

TEST_F(Choice, ARememberedRecorderBeyondTheListSelectsTheFirst)
{
    PageStandIn page;
    QComboBox combo;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnEngineChoice choice(&combo, &page, site);
    choice.SetRecorder(3);
    choice.InitCorvashEngine(0, 0);
    EXPECT_EQ(choice.GetRecorder(), 0);
    EXPECT_EQ(combo.currentIndex(), 0);
    EXPECT_EQ(choice.GetEngine()->GetWorkCDBurner(), 0);

    // A recorder that still exists is selected again.
    choice.OnRecorderSelChange(1);
    EXPECT_EQ(choice.GetEngine()->GetWorkCDBurner(), 1);
    EXPECT_EQ(choice.GetStatusText(), "FAKE DRIVE TWO");
    choice.InitCorvashEngine(0, 0);
    EXPECT_EQ(choice.GetRecorder(), 1);
    EXPECT_EQ(combo.currentIndex(), 1);
}

TEST_F(Choice, NoRecorderShowsTheStatusAndAsksOnce)
{
    useRecorders({});
    PageStandIn page;
    QComboBox combo;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnEngineChoice choice(&combo, &page, site);
    choice.SelectBurnEngine();
    QTest::qWait(20);
    EXPECT_EQ(choice.GetStatusText(), LoadLangString(57345));
    EXPECT_EQ(choice.GetStatusText(), "No DVD writer was found");
    EXPECT_EQ(page.asked, 1);
    EXPECT_EQ(GetActiveBurnEngine(), nullptr);
    EXPECT_EQ(choice.GetRecorder(), 0);

    // A backend that cannot start: recorder -1.
    useRecorders({}, false);
    choice.SelectBurnEngine();
    EXPECT_EQ(choice.GetRecorder(), -1);

    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(CBurnEngineChoice::AskWriterSupport(&page), IDNO);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].caption, "Question?");
    EXPECT_TRUE(prompts.calls()[0].text.startsWith("No DVD writer was found by "));
}

// In German the question and its caption are German.
TEST_F(Choice, TheSupportQuestionReadsInTheCurrentLanguage)
{
    qfutest::LanguageRecordGuard guard;
    GetLanguageSettings().SetLanguageAuto(0);
    GetLanguageSettings().SetLangIniFile("lang_deu.ini");
    PageStandIn page;
    prompts.answerMessageBox(IDNO);
    EXPECT_EQ(CBurnEngineChoice::AskWriterSupport(&page), IDNO);
    ASSERT_EQ(prompts.calls().size(), 1);
    EXPECT_EQ(prompts.calls()[0].caption, "Frage");
    const QString text = prompts.calls()[0].text;
    EXPECT_TRUE(text.contains(" hat keinen DVD-Brenner gefunden.")) << qPrintable(text);
}

TEST_F(Choice, TrayButtonsLoadAndEject)
{
    PageStandIn page;
    QComboBox combo;
    qfutest::RecordingViewSite site(*GetDVDProject());
    CBurnEngineChoice choice(&combo, &page, site);
    choice.InitCorvashEngine(0, 0);
    choice.OnTrayButton(1);
    EXPECT_EQ(first->ejectCount(), 1);
    choice.OnTrayButton(0);
    EXPECT_EQ(first->loadCount(), 1);
    choice.OnTrayButton(2);
    EXPECT_EQ(first->ejectCount() + first->loadCount(), 2);
    EXPECT_FALSE(first->locked());
}

TEST_F(Choice, TheIntegratedEngineWithoutADriveOrAStartSaysSo)
{
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_bInterBurningEngine = 1;
    rec.m_nTarvindoBurningEngine = 0;
    useRecorders({});
    {
        qfutest::RecordingViewSite site(*GetDVDProject());
        CPageBurn page(site);
        page.OnInitDialog();
        ASSERT_NE(page.GetEngineChoice()->StarBurnList(), nullptr);
        EXPECT_EQ(page.GetEngineChoice()->StarBurnList()->GetCount(), 0);
        EXPECT_EQ(page.GetEngineChoice()->GetStatusText(), LoadLangString(57345)); // "No DVD writer was found"
        EXPECT_EQ(page.GetRecorderCombo()->count(), 0);

        useRecorders({first}, false);
        page.GetEngineChoice()->SelectBurnEngine();
        EXPECT_EQ(page.GetEngineChoice()->StarBurnList(), nullptr);
        ASSERT_FALSE(prompts.calls().isEmpty());
        EXPECT_EQ(prompts.calls().last().text, "Init burning engine error");
    }
    rec.m_nTarvindoBurningEngine = 1;
}

int writerQuestions(const qfu::CScriptedPrompts& prompts)
{
    int n = 0;
    for (const auto& call : prompts.calls())
        n += call.text.startsWith(QLatin1String("No DVD writer was found by ")) ? 1 : 0;
    return n;
}

// One start of the burn page, as at every start of the program.
void startBurnPage()
{
    qfutest::RecordingViewSite site(*GetDVDProject());
    CPageBurn page(site);
    page.OnInitDialog();
    QTest::qWait(20); // the posted question
}

// A machine without a writer is asked once, not at every start; a writer
// that appears, or another engine, makes the question due again. Yes opens
// this program's site through the desktop, which says when nothing opens it.
TEST_F(Choice, TheMissingWriterQuestionIsAskedOnceAndRemembered)
{
    writerquestion::Forget();
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_bInterBurningEngine = 1;
    rec.m_nTarvindoBurningEngine = 1;
    QList<QUrl> opened;
    auto previousOpener = qfu::SetDesktopOpener([&](const QUrl& url) {
        opened << url;
        return false; // nothing on this machine opens it
    });

    useRecorders({});
    prompts.answerMessageBox(IDYES);
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 1);
    ASSERT_EQ(opened.size(), 1);
    EXPECT_EQ(opened[0].toString(), GetProductWebsite());
    EXPECT_TRUE(opened[0].host().contains(QLatin1String("glennary")));
    ASSERT_GE(prompts.calls().size(), 2); // the desktop said nothing opened it
    EXPECT_TRUE(prompts.calls().last().text.contains(GetProductWebsite()));

    startBurnPage();
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 1);

    // A writer appears: the next start without one asks again.
    useRecorders({first});
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 1);
    useRecorders({});
    prompts.answerMessageBox(IDNO);
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 2);
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 2);

    // Another engine was asked about last: this one is due again.
    writerquestion::Remember(writerquestion::kNeroApi);
    prompts.answerMessageBox(IDNO);
    startBurnPage();
    EXPECT_EQ(writerQuestions(prompts), 3);
    EXPECT_EQ(opened.size(), 1);
    qfu::SetDesktopOpener(previousOpener);
}

} // namespace
