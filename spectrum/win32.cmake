# Win32 adapters of this subsystem.
