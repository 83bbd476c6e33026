// Identifiers of the resources embedded in the executable (shared by the
// resource script and the code).
#pragma once

#define IDI_APP 1
#define IDI_TRAY 2

#define IDR_BACKGROUND 101
#define IDR_CLOSE_NORMAL 102
#define IDR_CLOSE_HOVER 103
#define IDR_CLOSE_PRESSED 104
#define IDR_KNOB 105
#define IDR_KNOB_LEFT 106
#define IDR_KNOB_RIGHT 107
#define IDR_TRACK 108
#define IDR_LOGO 109
#define IDR_ICON_NOTE 110
#define IDR_ICON_KEYBOARD 111
#define IDR_ICON_MENU 112
#define IDR_ICON_INFO 113
#define IDR_ICON_BACK 114
#define IDR_ABOUT 115
#define IDR_TITLE_STRIP 116
#define IDR_POPUP_TRANSLATE 117
#define IDR_POPUP_DRAG 118

// The same pictures drawn for larger display scales: the id of the 100 %
// picture plus one of these (toolkit/art_scale.h, ScaledArtId).
#define IDR_AT_125 1000
#define IDR_AT_150 2000
#define IDR_AT_175 3000
#define IDR_AT_200 4000
