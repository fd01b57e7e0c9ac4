/*
 * Starts Xvfb and points this process's environment at the display number that it reports.
 */
#include "tests/support/XServer.h"

XServer::XServer()
{
    m_server.start("Xvfb", {"-displayfd", "1", "-screen", "0", "1280x800x24", "-nolisten", "tcp", "-noreset"});
    // Output may arrive in pieces, so this waits for a whole line.
    while (!m_server.canReadLine()) {
        if (!m_server.waitForReadyRead(60'000))
            throw std::runtime_error("Xvfb did not start");
    }
    qputenv("DISPLAY", ':' + m_server.readLine().trimmed());
    qputenv("QT_QPA_PLATFORM", "xcb");
}

void XServer::terminate()
{
    m_server.terminate();
    m_server.waitForFinished();
}
