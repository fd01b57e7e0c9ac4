#pragma once

#include <QObject>

/// A notification between the programs of one session: a signal on the session bus. An instance observes one.
class DistributedNotification : public QObject
{
    Q_OBJECT

public:
    /// For any thread, with or without a QCoreApplication. It waits for no observer, and the process may exit at
    /// once. False without a bus.
    static bool post(const QString &name, const QString &object = {});

    /// Observes those that are posted from now on with this name and, unless it is null, this object.
    DistributedNotification(const QString &name, const QString &object, QObject *parent = nullptr);

signals:
    void received();
};
