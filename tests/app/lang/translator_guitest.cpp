#include "app/lang/Translator.h"
#include "controls/menu/CMenuCH.h"
#include "controls/menu/QZMenu.h"
#include "LangTestEnv.h"
#include "platform/ui/ControlIds.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// A custom static control that shows its text through a property.
class LinkLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString text READ text WRITE setText)
public:
    using QWidget::QWidget;
    QString text() const { return m_text; }
    void setText(const QString& t) { m_text = t; }

private:
    QString m_text;
};

template <class W>
W* add(QWidget* parent, int id)
{
    auto* w = new W(parent);
    qfu::setControlId(w, id);
    return w;
}

QComboBox* comboWith(QWidget* parent, int id, const QStringList& items, int selected, bool editable = false)
{
    auto* c = add<QComboBox>(parent, id);
    c->setEditable(editable);
    c->addItems(items);
    c->setCurrentIndex(selected);
    return c;
}

QStringList itemsOf(const QComboBox* c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}

QStringList itemsOf(const QListWidget* l)
{
    QStringList out;
    for (int i = 0; i < l->count(); ++i)
        out << l->item(i)->text();
    return out;
}

} // namespace

TEST(SplitBracketItems, Cases)
{
    struct { const char* text; QStringList want; } cases[] = {
        {"", {""}},
        {"one whole item", {"one whole item"}},
        {"[a][b][c]", {"a", "b", "c"}},
        {"x[a]y [b] z", {"a", "b"}},
        {"[a][b][unclosed rest", {"a", "b", "unclosed rest"}},
        {"[a][b[c]", {"a", "b[c"}},
        {"[]", {""}},
        {"[a]]b[c]", {"a", "c"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SplitBracketItems(c.text), c.want) << c.text;
    const QString longItem(3000, QLatin1Char('i'));
    EXPECT_EQ(SplitBracketItems("[" + longItem + "][x]"), QStringList({longItem.left(2047), "x"}));
    EXPECT_EQ(SplitBracketItems(longItem).first().size(), 2047);
}

TEST(TranslateDialog, SetsCaptionAndControlsByKind)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[dialog_idd_353]\n"
                                    "TITLE=Optionen\n"
                                    "1001=Zeile eins\\nZeile zwei\n"
                                    "1002=Kn&opf\\tmit Tab\n"
                                    "1003=Ankreuzen\n"
                                    "1004=Gruppe\n"
                                    "1005=must not reach the edit\n"
                                    "1006=[x][y]\n"
                                    "1007=[a][b][c]\n"
                                    "1008=[eins][zwei][offen bis zum Ende\n"
                                    "1009=[a][b]\n"
                                    "1010=kein Klammerwert\n"
                                    "1011=Verweis\n"
                                    "1012=&Lautst\xC3\xA4rke && Ton\n"
                                    "1013=Seite\n"
                                    "1014=\n");
    QDialog dlg;
    dlg.setWindowTitle("Options");
    auto* label = add<QLabel>(&dlg, 1001);
    auto* button = add<QPushButton>(&dlg, 1002);
    auto* check = add<QCheckBox>(&dlg, 1003);
    auto* group = add<QGroupBox>(&dlg, 1004);
    auto* edit = add<QLineEdit>(&dlg, 1005);
    edit->setText("typed by the user");
    auto* editable = comboWith(&dlg, 1006, {"p", "q"}, 1, true);
    editable->setEditText("my own text");
    auto* combo = comboWith(&dlg, 1007, {"1", "2", "3"}, 2);
    auto* list = add<QListWidget>(&dlg, 1008);
    list->addItems({"old"});
    auto* shortCombo = comboWith(&dlg, 1009, {"1", "2", "3"}, 2);
    auto* plainList = add<QListWidget>(&dlg, 1010);
    auto* link = add<LinkLabel>(&dlg, 1011);
    link->setText("Link");
    auto* mnemonic = add<QLabel>(&dlg, 1012);
    auto* page = new QWidget(&dlg);
    auto* pageLabel = add<QLabel>(page, 1013);
    auto* emptyValue = add<QLabel>(&dlg, 1014);
    emptyValue->setText("kept");
    auto* noId = new QLabel("no id", &dlg);
    // A separate window parented to the dialog translates itself.
    auto* other = new QDialog(&dlg);
    auto* otherLabel = add<QLabel>(other, 1001);
    otherLabel->setText("other window");

    int comboSignals = 0;
    QObject::connect(combo, &QComboBox::currentIndexChanged, [&] { ++comboSignals; });

    TranslateDialog(&dlg, 353);

    EXPECT_EQ(dlg.windowTitle(), "Optionen");
    EXPECT_EQ(label->text(), "Zeile eins\nZeile zwei");
    EXPECT_EQ(button->text(), "Kn&opf\\tmit Tab"); // tabs stay as written in controls
    EXPECT_EQ(check->text(), "Ankreuzen");
    EXPECT_EQ(group->title(), "Gruppe");
    EXPECT_EQ(edit->text(), "typed by the user");
    EXPECT_EQ(itemsOf(editable), QStringList({"x", "y"}));
    EXPECT_EQ(editable->currentText(), "my own text");
    EXPECT_EQ(itemsOf(combo), QStringList({"a", "b", "c"}));
    EXPECT_EQ(combo->currentIndex(), 2);
    EXPECT_EQ(combo->currentText(), "c");
    EXPECT_EQ(comboSignals, 0);
    EXPECT_EQ(itemsOf(list), QStringList({"eins", "zwei", "offen bis zum Ende"}));
    EXPECT_EQ(list->currentRow(), -1);
    EXPECT_EQ(itemsOf(shortCombo), QStringList({"a", "b"}));
    EXPECT_EQ(shortCombo->currentIndex(), -1);
    EXPECT_EQ(itemsOf(plainList), QStringList({"kein Klammerwert"}));
    EXPECT_EQ(link->text(), "Verweis");
    EXPECT_EQ(mnemonic->text(), QString::fromUtf8("Lautst\xC3\xA4rke & Ton"));
    EXPECT_EQ(pageLabel->text(), "Seite");
    EXPECT_EQ(emptyValue->text(), "kept");
    EXPECT_EQ(noId->text(), "no id");
    EXPECT_EQ(otherLabel->text(), "other window");
}

TEST(TranslateDialog, MissingSectionOrFileLeavesEverything)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[DIALOG_IDD_1]\n1001=x\n");
    QDialog dlg;
    dlg.setWindowTitle("Caption");
    auto* label = add<QLabel>(&dlg, 1001);
    label->setText("Label");
    TranslateDialog(&dlg, 2);
    EXPECT_EQ(dlg.windowTitle(), "Caption");
    EXPECT_EQ(label->text(), "Label");
    GetLanguageSettings().SetLangIniFile("lang_none.ini");
    TranslateDialog(&dlg, 1);
    EXPECT_EQ(label->text(), "Label");
}

TEST(TranslateDialog, ListKeepsItsSelection)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", "[DIALOG_IDD_7]\n1=[a][b][c]\n");
    QDialog dlg;
    auto* list = add<QListWidget>(&dlg, 1);
    list->addItems({"1", "2", "3"});
    list->setCurrentRow(1);
    TranslateDialog(&dlg, 7);
    EXPECT_EQ(itemsOf(list), QStringList({"a", "b", "c"}));
    EXPECT_EQ(list->currentRow(), 1);
}

namespace {

MenuTemplate testMenu()
{
    using I = MenuTemplateItem;
    return {
        I::Popup("&File", {I::Item("&New", 57600), I::Separator(),
                           I::Popup("Recent Files", {I::Item("Recent File", 57616)}), I::Item("E&xit", 32791)}),
        I::Popup("&View", {I::Popup("Language", {I::Item("Auto Selected", 33990)})}),
        I::Popup("Empty", {}),
        I::Popup("Nested", {I::Popup("Inner", {I::Item("Deep", 40001)}), I::Item("After", 40002)}),
        I::Popup("Sep first", {I::Separator(), I::Item("Later", 40003)}),
    };
}

const QByteArray kMenuLang = "[menu]\n"
                             "57600P=&Datei\n"
                             "57600=&Neu\\tStrg+N\n"
                             "57616p1=Zuletzt ge\xC3\xB6" "ffnet\n"
                             "57616=Datei eins\n"
                             "32791=&Beenden\n"
                             "33990p=Sprache\n"
                             "33990=Automatisch\n"
                             "33990p1=never used: the p key exists\n"
                             "0p0=Leer\n"
                             "40001p=Verschachtelt\n"
                             "40001=Tief\n"
                             "0p=Trenner zuerst\n"
                             "32861p=Leeres Bild\n"
                             "32861=must not reach a colour swatch\n"
                             "32877=must not reach the colour popup\n";

QString text(QZMenu* menu, int pos)
{
    QString t;
    menu->GetItemText(UINT(pos), t, MF_BYPOSITION);
    return t;
}

} // namespace

TEST(TranslateMenu, OwnerDrawnMenuByCommandAndPopupKeys)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", kMenuLang);
    QZMenu menu;
    ASSERT_TRUE(menu.LoadMenu(testMenu()));
    // The colour popup, inserted as the main window does.
    CMenuCH colours;
    colours.CreatePopupMenu();
    colours.AppendBitmapItem(0, 32861, "255", QImage(), 0, TRUE);
    colours.AppendBitmapItem(0, 32877, "More Colors ...", QImage(), 0, FALSE);
    QZMenu* file = menu.GetSubMenuAt(0);
    ASSERT_TRUE(file);
    file->InsertMenu(1, MF_POPUP, 0, "Add Blank Image", colours.GetMenu());

    TranslateMenu(&menu);

    const QList<QAction*> top = menu.GetMenuBar()->actions();
    EXPECT_EQ(top[0]->text(), "&Datei");                 // "Np", key case ignored
    EXPECT_EQ(top[1]->text(), "Sprache");                // first command found two levels down
    EXPECT_EQ(top[2]->text(), "Leer");                   // empty popup: "0p0"
    EXPECT_EQ(top[3]->text(), "Verschachtelt");
    EXPECT_EQ(top[4]->text(), "Trenner zuerst");         // a separator first counts as command 0

    EXPECT_EQ(text(file, 0), "&Neu\tStrg+N");            // owner-drawn record, by position
    EXPECT_EQ(file->GetItemAction(0)->text(), "&Neu\tStrg+N");
    EXPECT_EQ(text(file, 1), "Leeres Bild");             // the colour popup's item is translated...
    EXPECT_EQ(colours.GetMenu()->actions()[0]->text(), "255"); // ...its own items are not
    EXPECT_EQ(colours.GetMenu()->actions()[1]->text(), "More Colors ...");
    EXPECT_EQ(text(file, 3), QString::fromUtf8("Zuletzt ge\xC3\xB6" "ffnet")); // "Np1" when "Np" is missing
    EXPECT_EQ(text(file->GetSubMenuAt(3), 0), "Datei eins");
    EXPECT_EQ(text(file, 4), "&Beenden");

    QZMenu* view = menu.GetSubMenuAt(1);
    EXPECT_EQ(text(view, 0), "Sprache");
    EXPECT_EQ(text(view->GetSubMenuAt(0), 0), "Automatisch");
    QZMenu* nested = menu.GetSubMenuAt(3);
    EXPECT_EQ(text(nested, 0), "Verschachtelt");         // shares its first command with its parent
    EXPECT_EQ(text(nested->GetSubMenuAt(0), 0), "Tief");
    EXPECT_EQ(text(nested, 1), "After");                 // no key: unchanged
}

TEST(TranslateMenu, PlainMenusThroughTheirActions)
{
    langtest::ContentFolder content;
    content.useLang("lang_tst.ini", kMenuLang);
    QMenuBar bar;
    QMenu* file = bar.addMenu("&File");
    qfu::setCommandId(file->addAction("&New"), 57600);
    QMenu* recent = file->addMenu("Recent Files");
    qfu::setCommandId(recent->addAction("Recent File"), 57616);
    QAction* unknown = file->addAction("Unknown");
    qfu::setCommandId(unknown, 49999);

    TranslateMenu(&bar);

    EXPECT_EQ(bar.actions()[0]->text(), "&Datei");
    EXPECT_EQ(file->actions()[0]->text(), "&Neu\tStrg+N");
    EXPECT_EQ(file->actions()[1]->text(), QString::fromUtf8("Zuletzt ge\xC3\xB6" "ffnet"));
    EXPECT_EQ(recent->actions()[0]->text(), "Datei eins");
    EXPECT_EQ(unknown->text(), "Unknown");
}

TEST(TranslateMenu, FindFirstMenuCommand)
{
    QMenu empty;
    int depth = -1;
    EXPECT_EQ(FindFirstMenuCommand(&empty, depth), 0u);
    EXPECT_EQ(depth, 0);

    QMenu outer;
    QMenu* inner = outer.addMenu("inner");
    QMenu* innermost = inner->addMenu("innermost");
    qfu::setCommandId(innermost->addAction("x"), 777);
    qfu::setCommandId(outer.addAction("y"), 778);
    EXPECT_EQ(FindFirstMenuCommand(&outer, depth), 777u);
    EXPECT_EQ(depth, 1);

    QMenu withEmptyFirst;
    withEmptyFirst.addMenu("nothing");
    qfu::setCommandId(withEmptyFirst.addAction("z"), 779);
    EXPECT_EQ(FindFirstMenuCommand(&withEmptyFirst, depth), 0u);
    EXPECT_EQ(depth, 0);
}

#include "translator_guitest.moc"
