#pragma once

#include <QString>

// The installation's settings file: the one named by KORVA_LIBRARY_CONFIG,
// by default library.conf in the korva folder of the user's configuration
// folder (~/.config/korva/library.conf).
QString LibrarySettingsFile();

// One installation setting: the environment variable when it is set,
// otherwise the key ("section/name") of the settings file, otherwise empty.
QString LibrarySetting(const char* variable, const QString& key);
