#pragma once

#include <QProcess>

/// A private session bus for this test and the programs it starts. It activates only services in the test's home.
/// Make it before anything uses the bus: Qt connects once per process.
class SessionBus
{
public:
    SessionBus();
    ~SessionBus();

private:
    QProcess m_daemon;
};
