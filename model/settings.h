// Per-user settings under HKEY_CURRENT_USER\Software\Nibwise.
#ifndef NIBWISE_MODEL_SETTINGS_H
#define NIBWISE_MODEL_SETTINGS_H

// Copies the stored text of name into buffer, terminated; false when missing, unreadable or too
// long.
bool readSetting(const char* name, char* buffer, int capacity);
bool writeSetting(const char* name, const char* text);

#endif
