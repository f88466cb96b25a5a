#pragma once
// The gallery's own texts in English and German. The framework's texts come
// from its string table (FrameworkStrings.h); both follow one language.

#include <QString>

enum class GalleryText {
    WindowTitle,
    Look,
    LookClassic,
    LookOffice,
    LookWindowsXP,
    Buttons,
    PushButtons,
    Push,
    Flat,
    SemiFlat,
    Borderless,
    Disabled,
    Repeat,
    CheckAndRadio,
    Bold,
    Italic,
    AlignLeft,
    AlignCentre,
    AlignRight,
    LastAction,
    NothingYet,
    Clicked,
    Checked,
    Unchecked,
    RepeatCount,
    Glyphs,
    Captions,
    ActiveCaption,
    InactiveCaption,
    CaptionText,
    Windows,
    OpenDialog,
    OpenSheet,
    DialogTitle,
    DialogText,
    LinkCaption,
    Close,
    SheetTitle,
    SheetGeneral,
    SheetAppearance,
    SheetColours,
    SheetFonts,
    SheetGeneralText,
    SheetColoursText,
    SheetFontsText,
    Grid,
    GridProperty,
    GridValue,
    GroupSlide,
    Title,
    TitleValue,
    Duration,
    Transition,
    Loop,
    Background,
    PropertyChanged,
    Fade,
    Wipe,
    Push2,
    Zoom,
    Yes,
    No,
    Count
};

// The text in the current gallery language.
QString GalleryString(GalleryText id);
// "en" or "de"; the framework's language is switched with it.
void SetGalleryLanguage(const QString& language);
QString GetGalleryLanguage();
