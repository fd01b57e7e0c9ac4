#pragma once

#include <QProcess>

/// A display without a window manager, for the programs that this test starts. The test itself stays off the screen.
class XServer
{
public:
    XServer();
    ~XServer() { terminate(); }

    void terminate();

private:
    QProcess m_server;
};
