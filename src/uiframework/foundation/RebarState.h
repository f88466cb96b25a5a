#pragma once
// The order and sizes of the bands of a frame's rebars, saved and restored.
// A rebar here is anything that shows bands of child bars and can tell and
// take their layout (CUIFRebarLayout); the frames implement it for theirs.
//
// Stored form, per rebar: key profile + "VOVRebar-" + its id, two binary
// values: "RBI", one 32-byte record per band in band order (style, child width
// and minimum height, band width, child id, ideal width, header width, and a
// reserved zero; 32 bits each), and "IDs", the child id of each band (32 bits
// each). A fixed-size band is stored with its minimum child width plus 4.
//
// UI thread only.

#include "platform/core/WinTypes.h"

#include <QList>
#include <QString>

struct CUIFRebarBand {
    static constexpr UINT kFixedSize = 0x2; // the band keeps its size

    UINT style = 0;
    int minChildWidth = 0;
    int minChildHeight = 0;
    int width = 0;
    UINT childId = 0;
    int idealWidth = 0;
    int headerWidth = 0;
    bool operator==(const CUIFRebarBand&) const = default;
};

class CUIFRebarLayout {
public:
    virtual ~CUIFRebarLayout() = default;
    virtual UINT RebarId() const = 0;
    virtual int BandCount() const = 0;
    virtual CUIFRebarBand Band(int index) const = 0;
    // Moves the band at from to position to (the others shift).
    virtual void MoveBand(int from, int to) = 0;
    // Applies a stored band record to the band at index (its child stays).
    virtual void SetBand(int index, const CUIFRebarBand& band) = 0;
};

// Stores every rebar's layout; stops at the first rebar whose key cannot be
// made (false).
BOOL SaveRebarState(const QString& profile, const QList<CUIFRebarLayout*>& rebars);
// Applies every stored layout: bands are put in the stored order by their
// child ids and take their stored sizes. A rebar whose band count changed
// since, or whose values cannot be read, keeps its layout; the walk stops at
// the first rebar whose key does not open (false).
BOOL LoadRebarState(const QString& profile, const QList<CUIFRebarLayout*>& rebars);
