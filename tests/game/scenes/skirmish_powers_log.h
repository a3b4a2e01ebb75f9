// The skirmish played from an input log with every power of the cursor, as
// `tidekeep --headless --scene skirmish --seed 7 --input LOG --trace-every 60` plays it: the cursor catches
// fire at the fire source, lays walls across the first band's road (the fish burn, the kills rise), is
// cold again and flicks a band of two fish away, and lights a bomb that a bomb factory (bought from its
// card, worked by two villagers) has made; the bomb goes off over a fish.
#pragma once

namespace tidekeep::testing {

inline constexpr const char* kSkirmishPowersLog = R"(
# The skirmish played with the cursor's powers, for the trace (seed 7, 60 ticks a second).
# Screen points are on the 1800 x 900 screen from the bottom left; the world is x -10..10, y -5..5.
1     pointer 900 450
10    pointer 390 74 down         # a villager onto the first resource spot
12    pointer 392 110
14    pointer 529.5 325
16    pointer 549 576
18    pointer 549 576 up
30    pointer 513 720             # into the fire source: the cursor catches fire half a second later
300   pointer 1314 774            # burning, to the head of the first band's road
302   pointer 1314 774 down       # held: a trail of fire walls across the road
303   pointer 1314 769
304   pointer 1314 764.1
305   pointer 1314 759.2
306   pointer 1314 754.2
307   pointer 1314 749.2
308   pointer 1314 744.3
309   pointer 1314 739.4
310   pointer 1314 734.4
311   pointer 1314 729.5
312   pointer 1314 724.5
313   pointer 1314 719.5
314   pointer 1314 714.6
315   pointer 1314 709.6
316   pointer 1314 704.7
317   pointer 1314 699.8
318   pointer 1314 694.8
319   pointer 1314 689.9
320   pointer 1314 684.9
321   pointer 1314 679.9
322   pointer 1314 675
323   pointer 1314 670.1
324   pointer 1314 665.1
325   pointer 1314 660.1
326   pointer 1314 655.2
327   pointer 1314 650.2
328   pointer 1314 645.3
329   pointer 1314 640.4
330   pointer 1314 635.4
331   pointer 1314 630.5
332   pointer 1314 625.5
333   pointer 1314 620.5
334   pointer 1314 615.6
335   pointer 1314 610.6
336   pointer 1314 605.7
337   pointer 1314 600.8
338   pointer 1314 595.8
339   pointer 1314 590.8
340   pointer 1314 585.9
341   pointer 1314 581
342   pointer 1314 576
343   pointer 1314 571
344   pointer 1314 566.1
345   pointer 1314 561.1
346   pointer 1314 556.2
347   pointer 1314 551.2
348   pointer 1314 546.3
349   pointer 1314 541.4
350   pointer 1314 536.4
351   pointer 1314 531.4
352   pointer 1314 526.5
353   pointer 1314 521.5
354   pointer 1314 516.6
355   pointer 1314 511.7
356   pointer 1314 506.7
357   pointer 1314 501.8
358   pointer 1314 496.8
359   pointer 1314 491.8
360   pointer 1314 486.9
361   pointer 1314 482
362   pointer 1314 477
363   pointer 1314 477 up
380   pointer 900 837             # out of the way while the fuel burns down
800   pointer 1240 74 down        # a bomb factory above the road (200 gold)
802   pointer 1242 110
804   pointer 985 415
806   pointer 810 756
808   pointer 810 756 up
830   pointer 390 74 down         # a villager to work at it
832   pointer 392 110
834   pointer 633 437.5
836   pointer 756 801
838   pointer 756 801 up
1000  pointer 390 74 down         # and a second one
1002  pointer 392 110
1004  pointer 687 437.5
1006  pointer 864 801
1008  pointer 864 801 up
1020  pointer 900 837
1944  pointer 1534.5 544.5        # cold, over a band of two fish
1950  pointer 1534.5 544.5 down   # a press flicks them up and away
1952  pointer 1534.5 544.5 up
1960  pointer 513 720             # back into the fire source
2120  pointer 895.5 724.5         # burning, to the bomb on the factory's first placement
2130  pointer 895.5 724.5 down    # lit: it goes off two seconds later over the fish below
2132  pointer 895.5 724.5 up
2140  pointer 900 837
)";

}  // namespace tidekeep::testing
