#include "Credit.h"

void CCredit::Init(CSceneWork*) {}
