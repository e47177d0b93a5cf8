#include "levels/Level6.h"

void CLevel6::Init(CSceneWork*) {}
