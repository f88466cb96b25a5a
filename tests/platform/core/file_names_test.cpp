#include "platform/core/FileNames.h"

#include <gtest/gtest.h>

TEST(FileNames, SanitizeFileNameReplacesWhatNoFileSystemTakes)
{
    const struct { const char* in; const char* out; } cases[] = {
        {"My Album 1.2", "My Album 1.2"},
        {"a:b/c\\d*e?f\"g<h>i|j", "a_b_c_d_e_f_g_h_i_j"},
        {"tab\there", "tab_here"},
        {"caf\xc3\xa9 \xe2\x82\xac", "caf\xc3\xa9 \xe2\x82\xac"},
    };
    for (const auto& c : cases) {
        QString s = QString::fromUtf8(c.in);
        SanitizeFileName(s, QLatin1Char('_'));
        EXPECT_EQ(s, QString::fromUtf8(c.out)) << c.in;
    }
    QString control = QString(QChar(1)) + QChar(25) + QChar(26) + QStringLiteral("x");
    SanitizeFileName(control, QLatin1Char('_'));
    EXPECT_EQ(control, QString(QStringLiteral("__")) + QChar(26) + QStringLiteral("x"));
}
