// lvprobe's synthesized input: keys and the mouse, through SendInput.
#pragma once

#include "probe_args.h"

namespace lvprobe {

void CmdKey(const Args& args);
void CmdKeys(const Args& args);
void CmdMove(const Args& args);
void CmdClick(const Args& args);
void CmdDrag(const Args& args);
void CmdDragWatch(const Args& args);
void CmdHover(const Args& args);
void CmdMoveTime(const Args& args);
void CmdSleepingHook(const Args& args);

}  // namespace lvprobe
