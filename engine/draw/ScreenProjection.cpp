/*
 * Brackets drawing in window pixels: every BeginScreenProjection needs one EndScreenProjection
 * after it, as only End pops the two matrices Begin pushes.
 */
#include "draw/ScreenProjection.h"

#include <GL/gl.h>
#include <GL/glu.h>

void BeginScreenProjection(int width, int height) {
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    gluOrtho2D(0, width, 0, height);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
}

void EndScreenProjection() {
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}
