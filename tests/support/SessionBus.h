#pragma once

#include <QProcess>

/// A session bus for this test and the programs it starts. It activates only services in the test's home.
/// Make it before anything uses the bus: Qt connects once per process, so the tests of one program share the bus.
class SessionBus
{
public:
    SessionBus();
};
