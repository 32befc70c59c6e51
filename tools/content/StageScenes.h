#pragma once

#include <span>

#include "tools/content/StageArt.h"

namespace content {

// One stage picture: its title, what its hidden answer is, and the code that draws it.
struct StageScene {
    const char* name;
    const char* answer;
    void (*draw)(StageArt& art);
};

// Every stage in play order; stage N (1-based) is element N - 1.
std::span<const StageScene> StageScenes();

namespace scenes {
void DimRoom(StageArt& art);
void Corridor(StageArt& art);
void Forest(StageArt& art);
void DollShelf(StageArt& art);
void CrackedMirror(StageArt& art);
void Bathroom(StageArt& art);
void Staircase(StageArt& art);
void Nursery(StageArt& art);
void Attic(StageArt& art);
void Basement(StageArt& art);
void Graveyard(StageArt& art);
void HospitalWard(StageArt& art);
void Kitchen(StageArt& art);
void DressingTable(StageArt& art);
void ReadingCorner(StageArt& art);
void Hallway(StageArt& art);
void BackPorch(StageArt& art);
void SnowyYard(StageArt& art);
void GuestRoom(StageArt& art);
void DiningRoom(StageArt& art);
void WashingLine(StageArt& art);
void LakeAtDawn(StageArt& art);
void HomeOffice(StageArt& art);
void FishTank(StageArt& art);
}  // namespace scenes

}  // namespace content
