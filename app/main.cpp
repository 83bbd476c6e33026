/*
 * Hands the instance to RunLorvane, whose result becomes the exit code.
 */
#include <windows.h>

#include "app/startup.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) { return lorvane::RunLorvane(instance); }
