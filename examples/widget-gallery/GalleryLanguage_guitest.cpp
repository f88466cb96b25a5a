// The gallery's language reaches Qt's own dialogs: with German texts the
// colour dialog a colour item of the property grid opens (Qt's) is German
// too, and back in English it is English again.

#include "GalleryStrings.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QColorDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QStringList>

namespace {

// The button texts of a colour dialog made now, without access-key marks.
QStringList ColourDialogButtons()
{
    QColorDialog dialog;
    dialog.setOption(QColorDialog::DontUseNativeDialog);
    QStringList texts;
    for (const QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        texts << b->text().remove(QLatin1Char('&'));
    return texts;
}

TEST(GalleryLanguage, QtsOwnDialogsFollowTheGallerysLanguage)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_de.qm")))
        GTEST_SKIP() << "no German Qt translation in " << qPrintable(folder);

    struct Case {
        const char* language;
        bool english;
    };
    // German first, so the last case leaves the gallery in English.
    for (const Case& c : {Case{"de", false}, Case{"en", true}, Case{"de_DE", false}, Case{"en_GB", true}}) {
        SetGalleryLanguage(QString::fromLatin1(c.language));
        const QStringList buttons = ColourDialogButtons();
        EXPECT_EQ(buttons.contains(QStringLiteral("Add to Custom Colors")), c.english)
            << c.language << ": " << qPrintable(buttons.join(QStringLiteral(" | ")));
        EXPECT_EQ(buttons.contains(QStringLiteral("Pick Screen Color")), c.english) << c.language;
    }
}

} // namespace
