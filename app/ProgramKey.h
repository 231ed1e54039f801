// The registry key below HKEY_CURRENT_USER where the program keeps its
// settings and its window placement: kProgramKey (app/core/SettingsRules.h)
// unless a test has pointed it at a key of its own.
//
//   ProgramKey     the key that start-up gives the placement store
//   SetProgramKey  points it elsewhere and returns the key it replaces
#pragma once

#include <string>

const std::string& ProgramKey();
std::string SetProgramKey(std::string key);
