#pragma once
// Drawing in window pixels on top of the world: Begin pushes both matrix
// stacks and sets an orthographic projection with (0, 0) at the bottom-left
// and (width, height) at the top-right, model-view identity; End pops both and
// leaves the model-view matrix selected.
void BeginScreenProjection(int width, int height);
void EndScreenProjection();
