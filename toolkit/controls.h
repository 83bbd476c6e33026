// Every control family a window design can hold, for code that works with
// a whole form.
#pragma once
#include "toolkit/button_control.h"
#include "toolkit/combo_box.h"
#include "toolkit/control.h"
#include "toolkit/control_classes.h"
#include "toolkit/drop_target.h"
#include "toolkit/edit_box.h"
#include "toolkit/image_button.h"
#include "toolkit/label.h"
#include "toolkit/list_box.h"
#include "toolkit/picture_box.h"
#include "toolkit/timer.h"
