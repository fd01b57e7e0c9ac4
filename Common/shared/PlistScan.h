#pragma once

#include <QByteArray>

/// Whether a binary property list can be read without harm: its objects lie within it, refer to no object that
/// does not exist, form no cycle, and nest no more than `deepest` containers. It walks them without recursion, so
/// that a list too deep for the stack of a recursive reader can be refused before one sees it.
bool isShallowBinaryPlist(const QByteArray &bytes, size_t deepest);
