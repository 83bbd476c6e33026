/*
 * Holds the theme table, whose row order is the play order: Yahoo comes before QQ2 here, the
 * reverse of their order in SoundItem.
 */
#include "keysound/themes.h"

namespace lorvane {

const std::array<Theme, 9> kThemes{{
    {SoundItem::Bird, "Bird", "Bird"},
    {SoundItem::IncrediMail, "IncrediMail", "IncrediMail"},
    {SoundItem::Kongfu, "Kongfu", "Kongfu"},
    {SoundItem::Machine, "Machine", "Machine"},
    {SoundItem::Music, "Music", "Music"},
    {SoundItem::Nature, "Nature", "Nature"},
    {SoundItem::Yahoo, "Yahoo", "Yahoo"},
    {SoundItem::QQ2, "QQ2", "QQ2"},
    {SoundItem::Apple, "apple", "Apple"},
}};

}  // namespace lorvane
