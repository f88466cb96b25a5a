// A transition plug-in library for the catalogue tests: two transitions, one
// of which draws a plain cut, and a factory slot that returns null.

#include "mediaplatform/pellary/Transition.h"

#include <cstring>

namespace {

class Stars : public CTransition {
public:
    Stars() : CTransition(7) {}
    void GetName(char* buffer, int capacity) const override { std::strncpy(buffer, "Stars", size_t(capacity)); }
    void Render(int step, QImage& out) override { out = Progress(step) < 1.0 ? From() : To(); }
};

class Glow : public CTransition {
public:
    Glow() : CTransition(3) {}
    void GetName(char* buffer, int capacity) const override { std::strncpy(buffer, "Glow", size_t(capacity)); }
    void Render(int step, QImage& out) override { out = Progress(step) < 0.5 ? From() : To(); }
};

CTransition* makeStars() { return new Stars; }
CTransition* makeGlow() { return new Glow; }
CTransition* makeNothing() { return nullptr; }

} // namespace

extern "C" __attribute__((visibility("default"))) int Pellary_GetExPellaryInfo(TransitionInfoRecord*,
                                                                              TransitionFactory* factories)
{
    if (factories) {
        factories[0] = &makeStars;
        factories[1] = &makeNothing;
        factories[2] = &makeGlow;
    }
    return 3;
}
