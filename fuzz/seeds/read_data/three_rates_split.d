3 10   stages and periods

0.7
0.2 0

0 0.8
0.1
0 0 0.9


100
110
100
5 3
2 0
