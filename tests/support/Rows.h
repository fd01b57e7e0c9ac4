#pragma once

#include "Common/rows/QNFile.h"
#include "tests/support/Files.h"

/// The row of an item that exists; throws, failing the test, when it does not.
inline QNFile rowFor(const QString &path)
{
    const std::optional<FileObject> file = FileObject::read(homePath(path));
    if (!file)
        throw std::runtime_error("No such file: " + path.toStdString());
    return {.fileObject = *file};
}
