// The interface adapter NeroBurn hands to a NeroAPI older than 5.5.9.16: that
// NeroAPI calls the old table of operations; each is forwarded to the wrapped
// object's operation of the current table, or answered here.

#include "platform/burn/NeroApi.h"

namespace {

using std::intptr_t;

NeroInterface* wrapped(NeroInterface* self)
{
    return static_cast<NeroInterfaceAdapter*>(self)->wrapped;
}

template <int To>
intptr_t forward(NeroInterface* self, intptr_t a, intptr_t b, intptr_t c, intptr_t d)
{
    NeroInterface* w = wrapped(self);
    return w->ops[To](w, a, b, c, d);
}

intptr_t destroy(NeroInterface* self, intptr_t, intptr_t, intptr_t, intptr_t)
{
    NeroDestroyInterfaceAdapter(static_cast<NeroInterfaceAdapter*>(self));
    return 0;
}

intptr_t answerZero(NeroInterface*, intptr_t, intptr_t, intptr_t, intptr_t)
{
    return 0;
}

// Old operation 9: two outputs that the current objects no longer give.
intptr_t zeroOutputs(NeroInterface*, intptr_t a, intptr_t b, intptr_t, intptr_t)
{
    if (auto* first = reinterpret_cast<int*>(a))
        *first = 0;
    if (auto* second = reinterpret_cast<int*>(b))
        *second = 0;
    return a;
}

const NeroOperation kOldTable[kNeroOldOperations] = {
    destroy,     forward<1>,  forward<2>,  forward<3>,  forward<4>,  answerZero,  answerZero,
    answerZero,  answerZero,  zeroOutputs, forward<10>, forward<11>, answerZero,  forward<21>,
    forward<22>, forward<23>, forward<24>, forward<25>, forward<26>, forward<27>,
};

} // namespace

NeroInterfaceAdapter* NeroCreateInterfaceAdapter(NeroInterface* object, int owns)
{
    auto* adapter = new NeroInterfaceAdapter;
    adapter->ops = kOldTable;
    adapter->wrapped = object;
    adapter->owns = owns;
    return adapter;
}

void NeroDestroyInterfaceAdapter(NeroInterfaceAdapter* adapter)
{
    if (!adapter)
        return;
    if (adapter->owns && adapter->wrapped)
        adapter->wrapped->ops[0](adapter->wrapped, 0, 0, 0, 0);
    delete adapter;
}
