/*
 * Keeps the text split at "\n" into lines, each with its UTF-8 bytes for measuring and a wide copy
 * for drawing. Changing the text, spacing, alignment or position reruns UpdateLayout, which
 * measures every line through the font table and, in align mode 0, moves each line to the plane's
 * position. Draw flushes the batched planes, sets the colour and draws the lines.
 */
#include "text/KivText.h"

#include <GL/gl.h>

#include <cmath>

#include "core/KivUtils.h"
#include "draw/QuadBatch.h"
#include "platform/Win32.h"
#include "text/FontTable.h"

CKivText::CKivText() : CKivText("으뜸체", "NULL", 0, 5) {}

CKivText::CKivText(const std::string& font, const std::string& value, int align, int spacing)
    : fontName(font), alignMode(align), lineSpacing(spacing) {
    SetColour(0.0f, 0.0f, 0.0f, 1.0f);
    // Texts live in window pixels; the world's view volume does not apply.
    viewTested = false;
    SetText(value);
}

void CKivText::SetText(const std::string& value) {
    text = value;
    lines.clear();
    for (const std::string& piece : Split(value, "\n", false)) {
        TextLine line;
        line.bytes = piece;
        line.wide = MultiByteToWide(piece);
        lines.push_back(line);
    }
    UpdateLayout();
}

void CKivText::SetLineSpacing(int value) {
    lineSpacing = value;
    UpdateLayout();
}

void CKivText::SetAlignMode(int value) {
    alignMode = value;
    UpdateLayout();
}

void CKivText::SetPosition(Vec2 value) { SetPosition(value.x, value.y); }

void CKivText::SetPosition(float x, float y) {
    // The base call stores the new position first, because UpdateLayout reads position for lines
    // in mode 0.
    CKivPlane::SetPosition(x, y);
    UpdateLayout();
}

void CKivText::UpdateLayout() {
    for (TextLine& line : lines) {
        const TextSize size = MeasureTextLine(line.bytes, fontName);
        line.width = size.width;
        line.height = size.height;
        // Mode 0 puts every line at the pen position; other modes keep theirs.
        if (alignMode == 0) {
            line.x = position.x;
            line.y = position.y;
        }
    }
}

void CKivText::Draw() {
    QuadBatch::Flush();  // the planes before it go first, in their colours
    glColor4f(colour.r, colour.g, colour.b, colour.a);
    for (const TextLine& line : lines)
        DrawTextLine(line.wide, fontName, static_cast<int>(std::trunc(line.x)), static_cast<int>(std::trunc(line.y)),
                     scale.x, scale.y, rotationZ);
}
