#pragma once

#include <QString>

// The installation's settings file: the one named by KORVA_LIBRARY_CONFIG,
// by default library.conf in the korva folder of the user's configuration
// folder (~/.config/korva/library.conf).
//
// The file is UTF-8: "[section]" lines and "key=value" lines, sections and
// keys without regard to case, lines starting with ";" or "#" are comments.
// A value is everything after the first "=", spaces around it dropped, with
// no escapes and no lists, since passwords and paths hold any character; a
// value wholly inside double quotes loses them (to keep spaces at its ends).
QString LibrarySettingsFile();

// True when the settings file is there but cannot be read.
bool LibrarySettingsFileUnreadable();

// One installation setting: the environment variable when it is set,
// otherwise the key ("section/name") of the settings file, otherwise empty.
QString LibrarySetting(const char* variable, const QString& key);
