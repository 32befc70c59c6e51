#pragma once

#include <span>

#include "tools/content/StageArt.h"

namespace content {

// One stage picture: its title, what its hidden answer is, and the code that draws it.
struct StageScene {
    const char* name;
    const char* answer;
    void (*draw)(StageArt& art);
    // The number in the stage's file names (StageNN.json, StageNN_picture.png) and of its random
    // stream; 0 means its position in the list. A stage keeps its files and its drawing when
    // stages are added before it.
    int fileNumber = 0;
};

// The number in the file names of stage `index` (1-based position in StageScenes()).
int StageFileNumber(int index);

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
void PortraitGallery(StageArt& art);
void DollCollection(StageArt& art);
void Cloakroom(StageArt& art);
void VotiveCandles(StageArt& art);
void ApartmentWindows(StageArt& art);
void Pantry(StageArt& art);
void BirchWood(StageArt& art);
void HotelDoors(StageArt& art);
void TramStop(StageArt& art);
void ShopWindow(StageArt& art);
void Bookshelf(StageArt& art);
void ClockShop(StageArt& art);
}  // namespace scenes

}  // namespace content
