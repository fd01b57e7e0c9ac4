#pragma once

#include <QString>

/// What decides where an archive extracts when the user chose no folder.
struct ExtractionPlaces
{
    /// `$XDG_DATA_HOME/Trash`.
    QString homeTrash;
    unsigned userId = 0;
    /// Empty where the user has none.
    QString downloads;
    QString home;

    /// This user's.
    static ExtractionPlaces ofUser();
};

/// Whether the path lies in a Trash's `files`: the home one, `<mount>/.Trash-<uid>` or `<mount>/.Trash/<uid>`.
bool liesInTrash(const QString &path, const ExtractionPlaces &places);

/// The folder that holds the archive, unless that is in a Trash, where a result could not be restored and would go
/// with the next emptying: then the downloads folder, or home without one.
QString extractionFolderFor(const QString &archive, const ExtractionPlaces &places);
