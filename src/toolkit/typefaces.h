#pragma once

// Points the toolkit's Times and Helvetica font slots at Times- and Helvetica-metric faces. By default
// they resolve to the generic serif and sans faces, which are much wider and overflow the labels' boxes.
void selectTypefaces();
