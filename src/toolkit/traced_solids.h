#pragma once

// freeglut's round solids, for the views with a static layer. While a static layer traces a
// draw only to find where it reaches, each solid is replaced by the box around it, whose picture
// covers the solid's: a dozen triangles instead of hundreds.
void solidSphere(double radius, int slices, int stacks);
void solidCone(double base, double height, int slices, int stacks);
void solidTorus(double innerRadius, double outerRadius, int sides, int rings);
