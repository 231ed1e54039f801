// The component pack as a whole: what a program that loads layouts naming
// its components calls once before loading.
#pragma once

// Registers every component of the pack (and the framework's classes) for
// layouts.
void RegisterPackClasses();
