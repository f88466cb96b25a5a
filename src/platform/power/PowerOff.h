#pragma once
// Switching the computer off when a long run has ended and the user asked
// for it: logind is asked to power off (systemctl sends it the request over
// D-Bus; logind applies its own policy). Behind an interface so that tests
// install a fake and no test ever powers a machine off.

#include <QString>

namespace qfu {

class IPowerOff {
public:
    virtual ~IPowerOff() = default;
    // Asks for the power-off. True when the request was accepted.
    virtual bool PowerOff(QString* error) = 0;
};

// The service in use: the installed one, else the system's.
IPowerOff& PowerOffService();
// Installs service (null: back to the system's); returns the one replaced.
IPowerOff* SetPowerOffService(IPowerOff* service);

} // namespace qfu
