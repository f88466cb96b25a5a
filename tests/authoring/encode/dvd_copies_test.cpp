// The copies and simulation passes of the DVD burn stage with scripted
// stages, disc checks and prompts: passes per simulation mode, the prompt
// between copies, the image written with the first stage only, and the ways
// the loop ends.

#include "authoring/encode/DvdCopies.h"
#include "authoring/encode/DvdFolderBurner.h"
#include "datamodel/ProjectOptions.h"

#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

namespace {

struct Script {
    struct Stage {
        bool image;
        bool simulate;
    };
    QList<Stage> stages;
    QStringList events; // "stage", "check", "prompt" in order
    QStringList prompts;
    QList<int> promptAnswers;  // IDOK unless given
    QList<bool> checkAnswers;  // true unless given
    int failStage = -1;        // index of a stage that fails

    DvdCopyHooks hooks()
    {
        DvdCopyHooks h;
        h.burnStage = [this](bool image, bool simulate) {
            stages << Stage{image, simulate};
            events << "stage";
            return stages.size() - 1 != failStage;
        };
        h.loadAndCheckMedia = [this] {
            events << "check";
            return checkAnswers.isEmpty() ? true : checkAnswers.takeFirst();
        };
        h.prompt = [this](const QString& text) {
            events << "prompt";
            prompts << text;
            return promptAnswers.isEmpty() ? IDOK : promptAnswers.takeFirst();
        };
        return h;
    }
};

_PROJECT_OPTIONS_DATA record(int copies, int simulate)
{
    _PROJECT_OPTIONS_DATA o = qfu::options::defaults();
    o.nCopies = copies;
    o.nSimulateWriting = simulate;
    return o;
}

} // namespace

TEST(DvdCopies, PassesBySimulationMode)
{
    const struct {
        int mode, passes, simulate;
    } table[] = {{0, 1, 1}, {1, 1, 0}, {2, 2, 1}, {7, 1, -1}};
    for (const auto& t : table) {
        const DvdPassPlan plan = PassesForSimulationMode(t.mode);
        EXPECT_EQ(plan.passes, t.passes) << t.mode;
        EXPECT_EQ(plan.simulate, t.simulate) << t.mode;
    }
}

TEST(DvdCopies, TwoCopiesPromptCheckAndWriteTheImageOnce)
{
    _PROJECT_OPTIONS_DATA o = record(2, 1);
    Script s;
    EXPECT_EQ(RunDvdCopies(&o, true, s.hooks()), DvdCopiesEnd::Finished);
    EXPECT_EQ(s.events, (QStringList{"stage", "prompt", "check", "stage"}));
    ASSERT_EQ(s.stages.size(), 2);
    EXPECT_TRUE(s.stages[0].image);
    EXPECT_FALSE(s.stages[1].image);
    EXPECT_FALSE(s.stages[0].simulate);
    EXPECT_EQ(s.prompts.value(0),
              "Successfully make disc 01 of 02.\nPlease insert another disc to continue.Press CANCEL to abort.");
}

TEST(DvdCopies, SimulateThenWriteWritesAfterTheTest)
{
    _PROJECT_OPTIONS_DATA o = record(1, 2);
    Script s;
    EXPECT_EQ(RunDvdCopies(&o, false, s.hooks()), DvdCopiesEnd::Finished);
    EXPECT_EQ(s.events, (QStringList{"stage", "check", "stage"}));
    ASSERT_EQ(s.stages.size(), 2);
    EXPECT_TRUE(s.stages[0].simulate);
    EXPECT_FALSE(s.stages[1].simulate);

    // A failed check before the real write ends the run early.
    Script failing;
    failing.checkAnswers = {false};
    EXPECT_EQ(RunDvdCopies(&o, false, failing.hooks()), DvdCopiesEnd::EndedEarly);
    EXPECT_EQ(failing.stages.size(), 1);
}

TEST(DvdCopies, SimulationOnlyIsOneTestWritePerCopy)
{
    _PROJECT_OPTIONS_DATA o = record(2, 0);
    Script s;
    EXPECT_EQ(RunDvdCopies(&o, false, s.hooks()), DvdCopiesEnd::Finished);
    ASSERT_EQ(s.stages.size(), 2);
    EXPECT_TRUE(s.stages[0].simulate && s.stages[1].simulate);
}

TEST(DvdCopies, CancelAtThePromptEndsTheCopiesNormally)
{
    _PROJECT_OPTIONS_DATA o = record(3, 1);
    Script s;
    s.promptAnswers = {IDCANCEL};
    EXPECT_EQ(RunDvdCopies(&o, false, s.hooks()), DvdCopiesEnd::Finished);
    EXPECT_EQ(s.events, (QStringList{"stage", "prompt"}));
    EXPECT_TRUE(s.prompts.value(0).startsWith("Successfully make disc 01 of 03."));

    // No writable disc after OK ends them normally too.
    Script noDisc;
    noDisc.checkAnswers = {false};
    EXPECT_EQ(RunDvdCopies(&o, false, noDisc.hooks()), DvdCopiesEnd::Finished);
    EXPECT_EQ(noDisc.stages.size(), 1);
}

TEST(DvdCopies, FewerThanOneCopyIsOneCopy)
{
    for (int copies : {0, -3}) {
        _PROJECT_OPTIONS_DATA o = record(copies, 1);
        Script s;
        EXPECT_EQ(RunDvdCopies(&o, false, s.hooks()), DvdCopiesEnd::Finished);
        EXPECT_EQ(s.stages.size(), 1);
        EXPECT_EQ(o.nCopies, 1);
    }
}

TEST(DvdCopies, AFailedStageEndsTheRunEarly)
{
    _PROJECT_OPTIONS_DATA o = record(2, 1);
    Script s;
    s.failStage = 0;
    EXPECT_EQ(RunDvdCopies(&o, false, s.hooks()), DvdCopiesEnd::EndedEarly);
    EXPECT_EQ(s.events, (QStringList{"stage"}));
}

TEST(DvdCopies, ADiscCheckThatTurnsSimulationIntoWriteHoldsForLaterCopies)
{
    _PROJECT_OPTIONS_DATA o = record(2, 0);
    Script s;
    DvdCopyHooks h = s.hooks();
    h.loadAndCheckMedia = [&o, &s] {
        s.events << "check";
        o.nSimulateWriting = 1; // the user agreed to write on a DVD+RW
        return true;
    };
    EXPECT_EQ(RunDvdCopies(&o, false, h), DvdCopiesEnd::Finished);
    ASSERT_EQ(s.stages.size(), 2);
    EXPECT_TRUE(s.stages[0].simulate);
    EXPECT_FALSE(s.stages[1].simulate);
}

namespace {

// An engine that burns the folder itself, recording what the loop asks.
struct FolderBurner : IDvdFolderBurner {
    QStringList events;
    QList<bool> checkAnswers; // true unless given
    bool CheckDisc(_PROJECT_OPTIONS_DATA*) override
    {
        events << "check";
        return checkAnswers.isEmpty() ? true : checkAnswers.takeFirst();
    }
    void BurnFolder(const QString& folder) override { events << "burn " + folder; }
};

struct FolderCase {
    int copies;
    int simulate;
    QList<bool> checks;
    QList<int> prompts;
    DvdCopiesEnd end;
    QStringList events;
};

} // namespace

TEST(DvdCopies, AnEngineThatBurnsTheFolderItselfGetsItOncePerPass)
{
    const QString b = QStringLiteral("burn /dvd");
    const FolderCase cases[] = {
        {0, 1, {}, {}, DvdCopiesEnd::Finished, {}},
        {1, 1, {}, {}, DvdCopiesEnd::Finished, {b}},
        {2, 1, {}, {}, DvdCopiesEnd::Finished, {b, "prompt", "check", b}},
        {2, 1, {}, {IDCANCEL}, DvdCopiesEnd::Finished, {b, "prompt"}},
        {3, 1, {false}, {}, DvdCopiesEnd::Finished, {b, "prompt", "check"}},
        // Simulate, then write: the second pass only checks the disc.
        {1, 2, {}, {}, DvdCopiesEnd::Finished, {b, "check"}},
        {1, 2, {false}, {}, DvdCopiesEnd::EndedEarly, {b, "check"}},
    };
    for (const FolderCase& c : cases) {
        FolderBurner burner;
        burner.checkAnswers = c.checks;
        QList<int> answers = c.prompts;
        _PROJECT_OPTIONS_DATA o = record(c.copies, c.simulate);
        const DvdCopiesEnd end = RunFolderBurnerCopies(&o, burner, QStringLiteral("/dvd"), [&](const QString&) {
            burner.events << "prompt";
            return answers.isEmpty() ? IDOK : answers.takeFirst();
        });
        EXPECT_EQ(end, c.end) << c.copies << " " << c.simulate;
        EXPECT_EQ(burner.events, c.events) << c.copies << " " << c.simulate;
    }
}

namespace {

// An engine that burns a file tree of the folder, recording what the stage asks.
struct TreeBurner : IDvdTreeBurner {
    QStringList events;
    bool prepares = true;
    QList<int> burnAnswers;   // 0 unless given
    QList<bool> checkAnswers; // true unless given
    QString imageError;
    bool PrepareTree(const QString& folder) override
    {
        events << "tree " + folder;
        return prepares;
    }
    int BurnCopy() override
    {
        events << "burn";
        return burnAnswers.isEmpty() ? 0 : burnAnswers.takeFirst();
    }
    bool CheckDisc(_PROJECT_OPTIONS_DATA*) override
    {
        events << "check";
        return checkAnswers.isEmpty() ? true : checkAnswers.takeFirst();
    }
    QString WriteImage(const QString& path) override
    {
        events << "image " + path;
        return imageError;
    }
    void FreeTree() override { events << "free"; }
};

struct TreeCase {
    int copies;
    bool burn;
    QString image;
    bool prepares;
    QList<int> burns;
    QList<bool> checks;
    QList<int> prompts;
    DvdCopiesEnd end;
    QStringList events;
    QStringList errors;
};

} // namespace

TEST(DvdCopies, TheIntegratedEngineBuildsOneTreeAndBurnsItOncePerCopy)
{
    const QString t = QStringLiteral("tree /dvd");
    const QString built = TreeBuildFailedText();
    const QString burnt = TreeBurnFailedText();
    const TreeCase cases[] = {
        // No copies burn nothing, and the tree is still released.
        {0, true, {}, true, {}, {}, {}, DvdCopiesEnd::Finished, {t, "free"}, {}},
        {2, true, {}, true, {}, {}, {}, DvdCopiesEnd::Finished, {t, "burn", "prompt", "check", "burn", "free"}, {}},
        {3, true, {}, true, {}, {}, {IDCANCEL}, DvdCopiesEnd::Finished, {t, "burn", "prompt", "free"}, {}},
        {3, true, {}, true, {}, {false}, {}, DvdCopiesEnd::Finished, {t, "burn", "prompt", "check", "free"}, {}},
        // The image comes after the discs, from the same tree.
        {1, true, "/x.iso", true, {}, {}, {}, DvdCopiesEnd::Finished, {t, "burn", "image /x.iso", "free"}, {}},
        {2, false, "/x.iso", true, {}, {}, {}, DvdCopiesEnd::Finished, {t, "image /x.iso", "free"}, {}},
        {1, true, "/x.iso", false, {}, {}, {}, DvdCopiesEnd::EndedEarly, {t, "free"}, {built}},
        {2, true, "/x.iso", true, {4}, {}, {}, DvdCopiesEnd::EndedEarly, {t, "burn", "free"}, {burnt}},
    };
    for (const TreeCase& c : cases) {
        TreeBurner burner;
        burner.prepares = c.prepares;
        burner.burnAnswers = c.burns;
        burner.checkAnswers = c.checks;
        QList<int> answers = c.prompts;
        QStringList errors;
        _PROJECT_OPTIONS_DATA o = record(c.copies, 1);
        o.bOutputBurnDVD = c.burn ? 1 : 0;
        DvdTreeStageHooks hooks;
        hooks.prompt = [&](const QString&) {
            burner.events << "prompt";
            return answers.isEmpty() ? IDOK : answers.takeFirst();
        };
        hooks.showError = [&](const QString& text) { errors << text; };
        EXPECT_EQ(RunTreeBurnerStage(&o, burner, QStringLiteral("/dvd"), c.image, hooks), c.end) << c.copies;
        EXPECT_EQ(burner.events, c.events) << c.copies;
        EXPECT_EQ(errors, c.errors) << c.copies;
    }
}

TEST(DvdCopies, AnImageThatCannotBeWrittenIsShownAndTheStageStillEnds)
{
    TreeBurner burner;
    burner.imageError = QStringLiteral("disk full");
    QStringList errors;
    _PROJECT_OPTIONS_DATA o = record(1, 1);
    o.bOutputBurnDVD = 0;
    DvdTreeStageHooks hooks;
    hooks.prompt = [](const QString&) { return IDOK; };
    hooks.showError = [&](const QString& text) { errors << text; };
    EXPECT_EQ(RunTreeBurnerStage(&o, burner, QStringLiteral("/dvd"), QStringLiteral("/x.iso"), hooks),
              DvdCopiesEnd::Finished);
    EXPECT_EQ(errors, QStringList{QStringLiteral("disk full")});
    EXPECT_EQ(burner.events.last(), QStringLiteral("free"));
}
