/*
 * Picks a unique dot-prefixed path under the parent without creating it, and deletes what stands
 * there on destruction.
 */
#include "archive-library/HiddenFolder.h"

#include "archive-library/QNFileControl.h"
#include "platform/FileTree.h"

#include <QUuid>

HiddenFolder::HiddenFolder(const std::filesystem::path &parent)
    : m_path(parent / toPath(".QNTemp" + QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()))
{}

HiddenFolder::~HiddenFolder()
{
    QNFileControl::deleteFile(fromPath(m_path));
}
