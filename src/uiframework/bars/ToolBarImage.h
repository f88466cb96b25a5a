#pragma once
// The stored form of a toolbar of a class of its own (a torn-off colour bar,
// say): an archive object whose class, found by name when the bytes are
// read, makes the bar again. A frame stores it beside the bar's buttons, so
// a torn-off bar comes back as the class it was, not as a plain toolbar.

#include "platform/core/WinTypes.h"
#include "uiframework/foundation/RuntimeClass.h"

#include <QByteArray>

#include <memory>

class CUIFToolBar;

class CUIFToolBarImage : public CUIFObject {
    UIF_DECLARE_DYNAMIC(CUIFToolBarImage)
public:
    // A new bar with the stored state (the caller owns it); null when it
    // cannot be made.
    virtual CUIFToolBar* CreateBar(UINT barId) const = 0;

    // The image as archive bytes (with its class record).
    static QByteArray ToBytes(const CUIFToolBarImage& image);
    // The image the bytes hold; null for bytes that do not read or name a
    // class that is no toolbar image.
    static std::unique_ptr<CUIFToolBarImage> FromBytes(const QByteArray& bytes);
};
