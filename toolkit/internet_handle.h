// Owner of a WinINet handle (session, connection or request).
#pragma once
#include <windows.h>
#include <wininet.h>

#include "toolkit/win_handles.h"

namespace lorvane {

using UniqueInternetHandle = UniqueHandle<HINTERNET, NullIsInvalid<HINTERNET, &InternetCloseHandle>>;

}  // namespace lorvane
