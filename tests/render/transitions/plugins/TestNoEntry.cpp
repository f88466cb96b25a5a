// A library in the transition folder that is not a transition plug-in: it
// lacks the entry point.

extern "C" __attribute__((visibility("default"))) int SomethingElse()
{
    return 42;
}
