#pragma once

// freeglut computes a solid's vertices at every call. Solids drawn at every frame (photons, arrow
// heads) are kept in display lists instead, one per size. The toolkit's GL contexts share their
// display lists, so one list serves every view; a list the current context does not know is
// compiled again.
void listedSolidSphere(double radius, int slices, int stacks);
void listedSolidCone(double base, double height, int slices, int stacks);
