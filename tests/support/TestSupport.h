#pragma once
// Shared helpers for the Qt Test executables.
