// The DVD road with the integrated burning engine chosen: the sample
// project's DVD-Video folder becomes an image through the engine's file
// tree, which libdvdread reads with the project's three titles.

#include "DvdRoad.h"

#include "app/settings/AppSettings.h"
#include "platform/log/Log.h"
#include "shell/mainframe/MainFrameDlg.h"
#include "support/TestEnv.h"

#include <QFile>

#include <gtest/gtest.h>

TEST(IntegratedEngineRoad, TheSampleProjectsDvdBecomesAnImageThroughTheEnginesTree)
{
    const QString dir = qfutest::freshDir("sbroad");
    QString why;
    const QString project = dvdroad::MakeSampleProject(dir + "/sample", &why);
    ASSERT_FALSE(project.isEmpty()) << why.toStdString();
    const QString logPath = dir + "/qfu.log";
    LogOpen(logPath);
    CRecorderSettings& rec = GetAppSettings()->m_recorder;
    rec.m_bInterBurningEngine = 1;
    rec.m_nTarvindoBurningEngine = 0;
    rec.Save();

    GetAppSettings()->m_window.m_bMaximized = 0;
    GetAppSettings()->m_window.m_nWidth = 1000;
    GetAppSettings()->m_window.m_nHeight = 700;
    {
        CMainFrameDlg window;
        ASSERT_TRUE(window.OnInitDialog());
        const dvdroad::DriveResult result = dvdroad::DriveBurn(window, project, 0, dir + "/out");
        ASSERT_TRUE(result.ok) << result.failure.toStdString();
        EXPECT_EQ(dvdroad::ReadDvdTitles(result.image, &why).size(), 3) << why.toStdString();
        dvdroad::CloseWithoutSaving(window);
    }
    LogClose();
    QFile log(logPath);
    log.open(QIODevice::ReadOnly);
    const QString said = QString::fromUtf8(log.readAll());
    EXPECT_TRUE(said.contains("***************** Integrated Burning Engine is used")) << said.toStdString();
    EXPECT_TRUE(said.contains(" ========= Burn DVD with integrated burning engine ===== "));
    rec.m_nTarvindoBurningEngine = 1;
    rec.Save();
}
