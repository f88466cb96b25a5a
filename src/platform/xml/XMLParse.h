#pragma once
// The XML reader of skins, theme and effect lists and menu templates: a file is
// parsed once (InitXMLParse) and then read one value at a time, each element
// addressed by an XPath expression such as "//skins/skin" or
// "//skins/main_button_bar/button[@id=\"3\"]". The first element the
// expression selects, in document order, is the one read.
//
// Every read returns 0 when it found a value and a nonzero XMLParseResult
// otherwise, and leaves its output untouched when it fails: callers that
// preset a value keep it for a missing element or attribute, and callers
// that read straight into a field keep the field's previous value.
//
// Value notations:
// - integers: decimal with an optional sign, or hexadecimal after "0x";
// - colours: "#RRGGBB" (red, green, blue as in HTML), "R,G,B" (three decimal
//   components 0 to 255), or a plain integer as above taken as the colour
//   reference itself (0x00BBGGRR), which lets a file store small numbers in
//   colour-typed attributes.

#include "platform/core/WinTypes.h"

#include <QString>

#include <memory>

enum XMLParseResult : int {
    XML_OK = 0,
    XML_NOT_LOADED = 1,    // no document: InitXMLParse was not called or failed
    XML_BAD_PATH = 2,      // the expression is not valid XPath
    XML_NO_ELEMENT = 3,    // the expression selects no element
    XML_NO_ATTRIBUTE = 4,  // the element lacks the attribute
    XML_BAD_VALUE = 5,     // the attribute's text is not in the requested notation
};

class CXMLParse {
public:
    CXMLParse();
    ~CXMLParse();
    CXMLParse(const CXMLParse&) = delete;
    CXMLParse& operator=(const CXMLParse&) = delete;

    // Parses the file at path (UTF-8, or whatever its declaration or byte
    // order mark says). TRUE when it parsed; otherwise the reader holds no
    // document and every read fails with XML_NOT_LOADED. A second call
    // replaces the document.
    BOOL InitXMLParse(const QString& path);
    BOOL IsLoaded() const;
    // The path given to the last successful InitXMLParse.
    QString GetPath() const;

    // The attribute's text, as written (entities resolved).
    int GetElementAttribute(const QString& xpath, const QString& attribute, QString& value) const;
    // The attribute in the integer notation.
    int GetElementAttributeInt(const QString& xpath, const QString& attribute, int& value) const;
    // The attribute in the colour notation.
    int GetElementAttributeColor(const QString& xpath, const QString& attribute, COLORREF& value) const;
    // The element's own text (its first text or CDATA child), trimmed of the
    // white space around it; an element without text gives an empty string.
    int GetElementText(const QString& xpath, QString& text) const;

    // The notations, for callers that hold a value as text.
    static bool ParseInt(const QString& text, int& value);
    static bool ParseColor(const QString& text, COLORREF& value);

private:
    struct Doc;

    std::unique_ptr<Doc> m_doc;
    QString m_path;
};
